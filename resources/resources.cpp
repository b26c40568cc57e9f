/*
 * Builds the main menu, the thirteen dialog templates and three binary resources, and registers
 * each with the window layer: the menu first, then the dialogs in list order, then the logo, the
 * icon and the catalogue schema image.
 */
#include "resources/resources.h"

#include "catalogue/schema_image.h"
#include "platform/templates.h"
#include "resources/resource_parts.h"

void install_albumry_resources() {
    register_menu_template(make_main_menu());

    for (DialogTemplate (*make)() :
         {make_open_template, make_create_template, make_blast_template, make_archive_template,
          make_csv_file_template, make_search_template, make_find_template,
          make_archive_out_template, make_archive_in_template, make_csv_out_template,
          make_csv_in_template, make_print_stop_template, make_about_template})
        register_dialog_template(make());

    register_resource(RT_BITMAP, "Logo", logo_bitmap_bytes());
    register_resource(RT_ICON, "AYIcon", app_icon_bytes());
    register_resource("MYRES", "schema", SCHEMA_IMAGE);
}
