// OPEN, CREATE, BLAST, ARCHIVE and CSVFILE: the file-name dialogs. One design, in
// tab order: name label, name box, list label, file list, directory line,
// default button, Cancel. The control ids count from a base per dialog
// (resources/file_dialog_ids.h).
#include "platform/messages.h"
#include "resources/control_styles.h"
#include "resources/file_dialog_ids.h"
#include "resources/resource_parts.h"

namespace {

using namespace control_style;

// Only these settings differ between the five file-name dialogs; the size, the control layout and
// Cancel's place are the same for all of them.
struct FileDialogLook {
    const char* name;
    int x, y;
    const char* caption;
    const char* name_label;
    const char* button_text;
    int button_y;
    int id_base;
};

// Each control id is the dialog's base plus the offset from file_dialog_ids.h, so OPEN (base 900)
// gets name box 901 and file list 904, while OK and Cancel keep IDOK and IDCANCEL in every dialog.
DialogTemplate make_file_dialog(const FileDialogLook& look) {
    const int base = look.id_base;
    DialogTemplate dialog;
    dialog.name = look.name;
    // A modal frame with caption and system menu, so the dialog can also be closed from its system
    // menu as well as by Cancel.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.x = look.x;
    dialog.y = look.y;
    dialog.width = 148;
    dialog.height = 112;
    dialog.caption = look.caption;
    // The list box notifies the dialog procedure of selections and double-clicks (LBS_NOTIFY) and
    // scrolls vertically; the directory line is plain text set at run time, with no tab stop.
    dialog.controls = {
        {base + NAME_LABEL, ControlClass::static_text, look.name_label, 4, 4, 101, 10,
         LEFT_TEXT | WS_GROUP},
        {base + NAME_BOX, ControlClass::edit, "", 4, 16, 100, 12, EDIT | ES_AUTOHSCROLL},
        {base + LIST_LABEL, ControlClass::static_text, "&Files in", 4, 40, 32, 10, LEFT_TEXT},
        {base + FILE_LIST, ControlClass::list_box, "", 4, 52, 70, 57,
         CHILD | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
        {base + DIRECTORY_LINE, ControlClass::static_text, "", 40, 40, 100, 10, LEFT_TEXT},
        {IDOK, ControlClass::button, look.button_text, 87, look.button_y, 50, 14, DEFAULT_BUTTON},
        {IDCANCEL, ControlClass::button, "Cancel", 87, 82, 50, 14, PUSH_BUTTON},
    };
    return dialog;
}

}  // namespace

DialogTemplate make_open_template() {
    return make_file_dialog({"OPEN", 10, 10, "Open Record Database",
                             "Open &Database Name:", "&Open", 60, OPEN_DIALOG_BASE});
}

DialogTemplate make_create_template() {
    return make_file_dialog({"CREATE", 10, 10, "Create New Database",
                             "Create &Database Name:", "&Create", 60, CREATE_DIALOG_BASE});
}

// BLAST sits at 13,11 and puts its default button at y 59, one unit above the 60 of the other
// four; Cancel stays at 82 in all of them.
DialogTemplate make_blast_template() {
    return make_file_dialog({"BLAST", 13, 11, "Blast Database", "Blast &Database Name:", "&Blast",
                             59, BLAST_DIALOG_BASE});
}

DialogTemplate make_archive_template() {
    return make_file_dialog({"ARCHIVE", 10, 10, "Open Record Database Archive",
                             "Open &Archive Name:", "&Open", 60, ARCHIVE_DIALOG_BASE});
}

DialogTemplate make_csv_file_template() {
    return make_file_dialog({"CSVFILE", 10, 10, "Open Record Database CSV File",
                             "Open &CSV File Name:", "&Open", 60, CSV_DIALOG_BASE});
}
