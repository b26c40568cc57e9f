#include "filedlg/file_dialog_kinds.h"
#include "filedlg/file_names.h"
#include "platform/dir_list.h"

void list_files(HWND dialog, const FileDialogKind& kind) {
    const PatternFamily family = kind.family();
    dir_list_path = family.default_dir + family.pattern;
    // A directory that cannot be listed leaves the list as it was; the user
    // sees the pattern again and can type another.
    dir_list(dialog, dir_list_path, kind.id_base + FILE_LIST, kind.id_base + DIRECTORY_LINE,
             FILE_DIALOG_LISTING);
    set_item_text(dialog, kind.id_base + NAME_BOX, family.pattern);
}

namespace {

void select_whole_name(HWND dialog, const FileDialogKind& kind) {
    select_item_text(dialog, kind.id_base + NAME_BOX, 0, 0x7FFF);
}

// A directory or the drive is entered at once; a file's name goes to the name box.
void list_selection_changed(HWND dialog, const FileDialogKind& kind) {
    const bool is_directory = dir_select(dialog, dir_list_path, kind.id_base + FILE_LIST);
    if (is_directory) {
        dir_list_path += kind.family().pattern;
        dir_list(dialog, dir_list_path, kind.id_base + FILE_LIST, kind.id_base + DIRECTORY_LINE,
                 FILE_DIALOG_LISTING);
        return;
    }
    if (dir_list_path.empty()) return;
    set_item_text(dialog, kind.id_base + NAME_BOX, dir_list_path);
    select_whole_name(dialog, kind);
}

void take_pattern(HWND dialog, const FileDialogKind& kind, const std::string& typed) {
    const PatternFamily family = kind.family();
    split_path(typed, dir_list_path, family.pattern);
    if (!dir_list_path.empty()) family.default_dir = absolute_directory(dir_list_path);
    adopt_default_ext(family.default_ext, family.pattern);
    list_files(dialog, kind);
}

// The default button, or a double click in the list.
void choose(HWND dialog, const FileDialogKind& kind) {
    std::string& name = kind.name_buffer();
    name = item_text(dialog, kind.id_base + NAME_BOX);
    if (is_pattern(name)) {
        take_pattern(dialog, kind, name);
        return;
    }
    if (name.empty()) {
        message_box(dialog, kind.empty_name_message, "", MB_ICONEXCLAMATION);
        if (kind.ends_on_empty_name) end_dialog(dialog, -1);
        return;
    }
    add_default_ext(name, kind.family().default_ext);
    kind.act(dialog, name);
}

// The first click already put a file's name into the name box, so a double
// click chooses it. A directory was entered by that first click; choosing
// then would list the remembered directory again and undo the move.
void list_double_clicked(HWND dialog, const FileDialogKind& kind) {
    std::string entry;
    if (dir_select(dialog, entry, kind.id_base + FILE_LIST) || entry.empty()) return;
    choose(dialog, kind);
}

}  // namespace

LRESULT file_dialog_proc(const FileDialogKind& kind, HWND dialog, unsigned message, WPARAM wparam,
                         LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG:
            list_files(dialog, kind);
            select_whole_name(dialog, kind);
            set_focus(dialog_item(dialog, kind.id_base + NAME_BOX));
            return 0;  // the focus is set
        case WM_COMMAND: {
            const int id = static_cast<int>(wparam);
            if (id == kind.id_base + FILE_LIST) {
                if (lparam == LBN_SELCHANGE) list_selection_changed(dialog, kind);
                if (lparam == LBN_DBLCLK) list_double_clicked(dialog, kind);
                return 1;
            }
            if (id == IDOK) {
                choose(dialog, kind);
                return 1;
            }
            if (id == IDCANCEL) {
                end_dialog(dialog, -1);
                return 1;
            }
            return 0;
        }
        case WM_CLOSE:
            end_dialog(dialog, -1);
            return 1;
        default:
            return 0;
    }
}
