#include "filedlg/file_dialogs.h"

#include <cerrno>
#include <cstring>

#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/shell_state.h"
#include "catalogue/create_blast.h"
#include "engine/relation.h"
#include "filedlg/catalogue_session.h"
#include "filedlg/catalogue_status.h"
#include "filedlg/file_dialog_kinds.h"
#include "platform/file/file.h"

namespace {

std::string& db_path_buffer() {
    return db_path;
}
std::string& work_name_buffer() {
    return work_file_name;
}
std::string& archive_name_buffer() {
    return archive_file_name;
}

void open_chosen_catalogue(HWND dialog, const std::string&) {
    end_dialog(dialog, open_and_show_catalogue(dialog) == 0 ? 0 : -1);
}

// Ends the dialog with `file`, just opened as `name`. A name the system
// refused (a missing file or folder, no permission) is told to the user, with
// errno's reason, and the dialog ends as cancelled, rather than the command
// ending without a word.
void end_with_opened_file(HWND dialog, const std::string& name, HFILE file, const char* caption) {
    if (file == HFILE_ERROR) {
        message_buffer = "Cannot open file " + name + "\n" + std::strerror(errno) + ".";
        message_box(dialog, message_buffer, caption, MB_ICONEXCLAMATION);
    }
    end_dialog(dialog, file);
}

// An existing file is emptied by OF_CREATE, so the user is asked first; a
// catalogue that running programs have open is never emptied under them (a
// user count that crashes left behind does not count). The dialog stays open
// for another name.
void create_chosen_file(HWND dialog, const std::string& name) {
    if (const long users = catalogue_users(name.c_str()); users > 0) {
        message_buffer = "DataBase File In Use - " + name + "\nIt is open " +
                         std::to_string(users) + (users == 1 ? " time" : " times") +
                         " in running programs; close it there first.";
        message_box(dialog, message_buffer, "Build Database", MB_ICONEXCLAMATION);
        return;
    }
    if (file_access->open(name.c_str(), OF_EXIST) != HFILE_ERROR &&
        message_box(dialog, "DataBase File Already Exits - Continue", "Build Database",
                    MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        end_dialog(dialog, -1);
        return;
    }
    end_with_opened_file(dialog, name, file_access->open(name.c_str(), work_open_mode),
                         "Build Database");
}

void open_chosen_work_file(HWND dialog, const std::string& name) {
    end_with_opened_file(dialog, name, file_access->open(name.c_str(), work_open_mode),
                         "Blast Database");
}

// The exported archive replaces the file of its name once it is complete:
// never the open catalogue's own, whatever name reaches it. The dialog stays
// open for another name.
void open_chosen_archive(HWND dialog, const std::string& name) {
    if ((archive_open_mode & OF_CREATE) != 0 && db_relation != nullptr &&
        rel_is_file(db_relation, name.c_str())) {
        message_buffer = "Error - Archive Is the Database\n" + name +
                         " is the open database.\nChoose another name.";
        message_box(dialog, message_buffer, "Export", MB_ICONEXCLAMATION);
        return;
    }
    if ((archive_open_mode & OF_CREATE) != 0) {
        end_with_opened_file(dialog, name, file_open_replacement(name.c_str(), archive_replacement),
                             "Export");
    } else {
        end_with_opened_file(dialog, name, file_access->open(name.c_str(), archive_open_mode),
                             "Import");
    }
}

const FileDialogKind OPEN_KIND = {OPEN_DIALOG_BASE,         open_family, db_path_buffer,
                                  "No DataBase specified.", false,       open_chosen_catalogue};
const FileDialogKind CREATE_KIND = {CREATE_DIALOG_BASE,       work_family, work_name_buffer,
                                    "No Database Specified.", true,        create_chosen_file};
const FileDialogKind BLAST_KIND = {BLAST_DIALOG_BASE,        work_family, work_name_buffer,
                                   "No Database Specified.", true,        open_chosen_work_file};
const FileDialogKind ARCHIVE_KIND = {ARCHIVE_DIALOG_BASE,     archive_family, archive_name_buffer,
                                     "No Archive Specified.", false,          open_chosen_archive};

}  // namespace

LRESULT OPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    return file_dialog_proc(OPEN_KIND, dialog, message, wparam, lparam);
}

LRESULT BLDOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    return file_dialog_proc(CREATE_KIND, dialog, message, wparam, lparam);
}

LRESULT BLASTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    return file_dialog_proc(BLAST_KIND, dialog, message, wparam, lparam);
}

LRESULT EXOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    return file_dialog_proc(ARCHIVE_KIND, dialog, message, wparam, lparam);
}
