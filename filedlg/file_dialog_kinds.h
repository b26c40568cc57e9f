// What tells the file-name dialogs apart; the procedure they share is in
// file_dialog_proc.cpp.
#pragma once

#include <string>

#include "appstate/file_dialog_state.h"
#include "platform/window.h"
#include "resources/file_dialog_ids.h"

struct FileDialogKind {
    int id_base;  // the ids count from it (resources/file_dialog_ids.h)
    PatternFamily (*family)();
    std::string& (*name_buffer)();
    const char* empty_name_message;
    bool ends_on_empty_name;  // else the dialog stays open for another try
    // Acts on the completed name in name_buffer(): ends the dialog with its result.
    void (*act)(HWND dialog, const std::string& name);
};

// The listing shows files, the directories and the drive entry.
constexpr unsigned FILE_DIALOG_LISTING = DDL_DRIVES | DDL_DIRECTORY;

// Lists the family's remembered directory with its pattern and shows the
// pattern alone in the name box.
void list_files(HWND dialog, const FileDialogKind& kind);

LRESULT file_dialog_proc(const FileDialogKind& kind, HWND dialog, unsigned message, WPARAM wparam,
                         LPARAM lparam);
