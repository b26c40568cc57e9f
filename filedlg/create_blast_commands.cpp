/*
 * Runs the Create and Blast menu commands. Each sets work_open_mode before its dialog, which opens
 * the chosen file with that mode and returns the handle, or HFILE_ERROR to stop. Create writes the
 * schema resource into that file. Blast first counts the catalogue's users and asks before
 * clearing them. Every handle a dialog returns is closed before the result is shown.
 */
#include "filedlg/create_blast_commands.h"

#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/shell_state.h"
#include "catalogue/create_blast.h"
#include "filedlg/file_dialogs.h"
#include "platform/templates.h"

void create_database(HWND owner) {
    if (db_is_open) {
        message_box(owner, "Can't Create New DataBase While Current DataBase Is Still Open",
                    "Create", MB_ICONEXCLAMATION);
        return;
    }
    work_open_mode = OF_CREATE | OF_WRITE;
    const auto file = static_cast<HFILE>(dialog_box("CREATE", owner, BLDOPENDLG));
    if (file == HFILE_ERROR) return;
    const CreateOutcome outcome =
        write_empty_catalogue(file, find_resource("MYRES", "schema"), *file_access);
    // Closed before the outcome is told, whatever it was.
    file_access->close(file);
    // Only a file that holds the whole image is reported as created.
    switch (outcome) {
        case CreateOutcome::created:
            message_box(owner, "New DataBase Created", "Build DataBase", MB_ICONEXCLAMATION);
            break;
        case CreateOutcome::no_image:
            message_box(owner, "Error Loading Resource", "Build DataBase", MB_ICONEXCLAMATION);
            break;
        case CreateOutcome::write_failed:
            message_box(owner, "Error Writing New DataBase - File " + work_file_name,
                        "Build DataBase", MB_ICONEXCLAMATION);
            break;
    }
}

void blast_database(HWND owner) {
    work_open_mode = OF_READWRITE;
    const auto file = static_cast<HFILE>(dialog_box("BLAST", owner, BLASTDLG));
    if (file == HFILE_ERROR) return;
    // Blast exists to clear what programs that ended left behind; running
    // programs still need their count and locks, so the user decides.
    if (const long users = catalogue_users(file); users > 0) {
        // With 2 users this reads "is open 2 times"; with 1 it uses the singular "time".
        message_buffer = "'" + work_file_name + "' is open " + std::to_string(users) +
                         (users == 1 ? " time" : " times") +
                         " in running programs.\nBlasting clears the users and locks they still "
                         "count on.\n\nBlast it all the same?";
        // Any answer but Yes closes the file and leaves the catalogue untouched.
        if (message_box(owner, message_buffer, "Blast Database", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            file_access->close(file);
            return;
        }
    }
    const BlastResult result = blast_catalogue(file, work_file_name);
    file_access->close(file);
    // The report text comes from blast_catalogue itself.
    message_box(owner, result.report, "Blast Database", MB_ICONEXCLAMATION);
}
