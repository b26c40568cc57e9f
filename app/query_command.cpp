#include "app/query_command.h"

#include "appstate/catalogue_state.h"
#include "browse/query_dialog.h"
#include "platform/templates.h"

std::string query_caption(std::string_view catalogue_name) {
    std::string caption = "Open Database - ";
    caption += catalogue_name;
    if (catalogue_name.size() < 12) caption.append(12 - catalogue_name.size(), ' ');
    return caption;
}

void run_query_dialog(HWND window) {
    std::optional<DialogTemplate> dialog = find_dialog_template("SEARCH");
    if (!dialog) return;
    // The template is our own copy, so the caption can take a name of any length.
    dialog->caption = query_caption(db_caption_name);
    dialog_box_indirect(*dialog, window, ACCDLG);
    invalidate_window(window, true);
}
