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

// How the messages of a transfer's file dialog name its file and its command.
struct TransferWords {
    const char* file;  // "Archive", "CSV File"
    const char* export_caption;
    const char* import_caption;
};

// The exported file replaces the file of its name once it is complete: never
// the open catalogue's own, whatever name reaches it. The dialog stays open
// for another name.
void open_transfer_file(HWND dialog, const std::string& name, const TransferWords& words) {
    if (archive_direction == TransferDirection::import_from_file) {
        end_with_opened_file(dialog, name, file_access->open(name.c_str(), archive_open_mode),
                             words.import_caption);
        return;
    }
    if (db_relation != nullptr && rel_is_file(db_relation, name.c_str())) {
        message_buffer = std::string("Error - ") + words.file + " Is the Database\n" + name +
                         " is the open database.\nChoose another name.";
        message_box(dialog, message_buffer, words.export_caption, MB_ICONEXCLAMATION);
        return;
    }
    end_with_opened_file(dialog, name, file_open_replacement(name.c_str(), archive_replacement),
                         words.export_caption);
}

void open_chosen_archive(HWND dialog, const std::string& name) {
    open_transfer_file(dialog, name, {"Archive", "Export", "Import"});
}

void open_chosen_csv_file(HWND dialog, const std::string& name) {
    open_transfer_file(dialog, name, {"CSV File", "Export CSV", "Import CSV"});
}

const FileDialogKind OPEN_KIND = {
    .id_base = OPEN_DIALOG_BASE,
    .family = open_family,
    .name_buffer = db_path_buffer,
    .empty_name_message = "No DataBase specified.",
    .ends_on_empty_name = false,
    .act = open_chosen_catalogue,
};
const FileDialogKind CREATE_KIND = {
    .id_base = CREATE_DIALOG_BASE,
    .family = work_family,
    .name_buffer = work_name_buffer,
    .empty_name_message = "No Database Specified.",
    .ends_on_empty_name = true,
    .act = create_chosen_file,
};
const FileDialogKind BLAST_KIND = {
    .id_base = BLAST_DIALOG_BASE,
    .family = work_family,
    .name_buffer = work_name_buffer,
    .empty_name_message = "No Database Specified.",
    .ends_on_empty_name = true,
    .act = open_chosen_work_file,
};
const FileDialogKind ARCHIVE_KIND = {
    .id_base = ARCHIVE_DIALOG_BASE,
    .family = archive_family,
    .name_buffer = archive_name_buffer,
    .empty_name_message = "No Archive Specified.",
    .ends_on_empty_name = false,
    .act = open_chosen_archive,
};
const FileDialogKind CSV_FILE_KIND = {
    .id_base = CSV_DIALOG_BASE,
    .family = csv_family,
    .name_buffer = archive_name_buffer,
    .empty_name_message = "No CSV File Specified.",
    .ends_on_empty_name = false,
    .act = open_chosen_csv_file,
};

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

LRESULT CSVOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    return file_dialog_proc(CSV_FILE_KIND, dialog, message, wparam, lparam);
}
