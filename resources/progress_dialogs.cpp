// ARCHIVEOUT, ARCHIVEIN, CSVOUT, CSVIN and PRINTSTOP: the small dialogs shown
// while an archive or a CSV file is written or read and while the listing prints.
#include "platform/messages.h"
#include "resources/control_styles.h"
#include "resources/progress_ids.h"
#include "resources/resource_parts.h"

namespace {

using namespace control_style;

// No caption: the progress dialogs show only their frame.
constexpr std::uint32_t PROGRESS_STYLE = WS_POPUP | WS_VISIBLE | WS_DIALOG_FRAME;

constexpr auto TEXT = ControlClass::static_text;

// An export's progress: what it writes, and the number of the album in hand.
DialogTemplate export_progress(const char* name, int x, int y, const char* heading) {
    DialogTemplate dialog;
    dialog.name = name;
    dialog.style = PROGRESS_STYLE;
    dialog.x = x;
    dialog.y = y;
    dialog.width = 231;
    dialog.height = 66;
    dialog.controls = {
        {EXPORT_HEADING, TEXT, heading, 61, 6, 110, 9, CENTRED_TEXT},
        {EXPORT_NUMBER_LABEL, TEXT, "Record - ", 88, 36, 32, 7, LEFT_TEXT},
        {EXPORT_ALBUM_NUMBER, TEXT, "1", 122, 36, 16, 8, LEFT_TEXT},
        {EXPORT_NAME_LABEL, TEXT, "Writing File - ", 74, 23, 45, 11, LEFT_TEXT},
        {EXPORT_ARCHIVE_NAME, TEXT, "Text", 122, 23, 109, 8, LEFT_TEXT},
        {EXPORT_CANCEL, ControlClass::button, "Cancel", 175, 46, 31, 14, PUSH_BUTTON},
    };
    return dialog;
}

// An import's progress: what it reads, and the number of the album last read.
// The name label ends where the name starts, at 118.
struct ImportLook {
    const char* name;
    int x, y;
    const char* heading;
    const char* name_label;
    int name_label_x;
};

DialogTemplate import_progress(const ImportLook& look) {
    DialogTemplate dialog;
    dialog.name = look.name;
    dialog.style = PROGRESS_STYLE;
    dialog.x = look.x;
    dialog.y = look.y;
    dialog.width = 231;
    dialog.height = 66;
    dialog.controls = {
        {IMPORT_HEADING, TEXT, look.heading, 61, 6, 110, 9, CENTRED_TEXT},
        {IMPORT_NUMBER_LABEL, TEXT, "Inserting Record - ", 56, 36, 61, 11, LEFT_TEXT},
        {IMPORT_ALBUM_NUMBER, TEXT, "1", 119, 36, 16, 8, LEFT_TEXT},
        {IMPORT_NAME_LABEL, TEXT, look.name_label, look.name_label_x, 24, 117 - look.name_label_x,
         11, LEFT_TEXT},
        {IMPORT_ARCHIVE_NAME, TEXT, "Text", 118, 24, 109, 8, LEFT_TEXT},
        {IMPORT_CANCEL, ControlClass::button, "Cancel", 175, 46, 31, 14, PUSH_BUTTON},
    };
    return dialog;
}

}  // namespace

DialogTemplate make_archive_out_template() {
    return export_progress("ARCHIVEOUT", 36, 26, "Database Archive");
}

DialogTemplate make_archive_in_template() {
    return import_progress({"ARCHIVEIN", 40, 27, "Database Archive", "Reading Archive -", 57});
}

DialogTemplate make_csv_out_template() {
    return export_progress("CSVOUT", 36, 26, "Database CSV File");
}

DialogTemplate make_csv_in_template() {
    return import_progress({"CSVIN", 40, 27, "Database CSV File", "Reading CSV File -", 51});
}

DialogTemplate make_print_stop_template() {
    DialogTemplate dialog;
    dialog.name = "PRINTSTOP";
    // A modal frame and a caption but no system menu: printing ends only through Abort.
    dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    dialog.x = 30;
    dialog.y = 50;
    dialog.width = 150;
    dialog.height = 56;
    dialog.caption = "Albumry Listing - Print Active";
    dialog.controls = {
        {PRINT_PAGE_TEXT, TEXT, "Printing Page - ", 28, 7, 95, 11, CENTRED_TEXT},
        {-1, TEXT, "Click on Button to Abort Print!", 0, 22, 150, 12, CENTRED_TEXT},
        {IDCANCEL, ControlClass::button, "Abort", 53, 39, 40, 12, DEFAULT_BUTTON},
    };
    return dialog;
}
