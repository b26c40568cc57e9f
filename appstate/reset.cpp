/*
 * Puts every global of the shell, catalogue, query, file-dialog and printing state back to its
 * starting value, one block per state header. For the shell, query and printing state the values
 * repeat those their definitions start with. A global added to any of these headers needs its
 * reset here too, or a test scenario inherits it from the one before.
 */
#include "appstate/reset.h"

#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/printer_state.h"
#include "appstate/query_state.h"
#include "appstate/shell_state.h"

void reset_application_state() {
    // The program and its main window.
    app_instance = 0;
    main_window = nullptr;
    help_file_path.clear();
    // Puts back the system's file calls and drops any wrapper a test installed; file_access must
    // never be null.
    file_access = &system_file_access();
    menu_help_mode = 0;
    logo_colour_count = 0;
    logo_palette = nullptr;
    message_buffer.clear();
    busy_cursor = Cursor::wait;
    saved_cursor = Cursor::none;

    // The catalogue.
    db_is_open = 0;
    db_relation = nullptr;
    // The catalogue starts closed, with db_path holding the text "None", no relation and no
    // records counted.
    db_path = "None";
    db_caption_name.clear();
    index_choice = IX_ARTIST;
    current_album = AlbumRecord{};
    record_count = 0;
    record_position = 0;
    album_on_screen = AlbumOnScreen{};

    // The query and find dialogs.
    filter_active = 0;
    find_criteria = AlbumRecord{};
    find_style_name.clear();
    find_media_name.clear();
    pending_style = pending_style_set = pending_media = pending_media_set = 0;

    // The file-name dialogs.
    open_pattern = "*.rel";
    open_default_ext = ".rel";
    open_default_dir.clear();
    // Create and Blast share this family, which starts on the same pattern and extension as Open.
    work_pattern = "*.rel";
    work_default_ext = ".rel";
    work_default_dir.clear();
    archive_pattern = "*.rla";
    archive_default_ext = ".rla";
    archive_default_dir.clear();
    csv_pattern = "*.csv";
    csv_default_ext = ".csv";
    csv_default_dir.clear();
    dir_list_path.clear();
    // The open modes and direction start as Blast's and Import's; each caller sets its own before
    // its dialog runs.
    work_open_mode = OF_READWRITE;
    archive_open_mode = OF_READ;
    archive_direction = TransferDirection::import_from_file;
    work_file_name.clear();
    archive_file_name.clear();
    // No transfer file is open at the start, and no replacement is in hand.
    archive_file = HFILE_ERROR;
    archive_replacement = FileReplacement{};

    // Printing.
    printer_profile.clear();
    printer_device.clear();
    printer_driver.clear();
    printer_port.clear();
    // With no driver loaded and no setup entry found, the next Setup Printer or Print has to find
    // the entry again.
    printer_driver_module = 0;
    device_mode_entry = nullptr;
    print_page = 0;
    print_abort = 0;
    print_dialog = nullptr;
}
