// Print: the listing of the open catalogue on the default printer, under the
// print dialog, with the main window disabled meanwhile.
#include "appstate/catalogue_state.h"
#include "appstate/printer_state.h"
#include "appstate/shell_state.h"
#include "print/listing/listing_layout.h"
#include "print/print_commands.h"
#include "print/print_dialog.h"
#include "print/printer_profile.h"

namespace {

// Why the listing cannot be printed whole, for the user.
std::string unreadable_listing_text(const ListingAlbums& albums) {
    return "The listing could not be read: " + std::to_string(albums.lines.size()) + " of " +
           std::to_string(albums.count) + " albums.\n" + listing_failure(albums) +
           ".\nNothing was printed.";
}

}  // namespace

void print_listing(HWND owner) {
    // The whole catalogue as it stands now, with the count read afresh: other
    // programs may have changed it since it was opened here.
    saved_cursor = set_cursor(busy_cursor);
    const ListingAlbums albums = read_listing(db_relation, index_choice, current_album);
    set_cursor(saved_cursor);
    if (albums.count >= 0) record_count = albums.count;
    if (albums.status != RS_OK) {
        message_box(owner, unreadable_listing_text(albums), "Print", MB_ICONEXCLAMATION);
        return;
    }
    // The printer the profile names now, not the one of an earlier setup.
    read_default_printer();
    if (device_mode_entry == nullptr) printer_setup(owner);
    HDC dc = create_dc(printer_driver, printer_device, printer_port, nullptr);
    enable_window(owner, false);
    print_abort = 0;
    print_dialog = create_dialog("PrintStop", owner, PRINTSTOPDLG);
    escape(dc, SETABORTPROC, PRINTABORT);

    // A user who cancels the output file's name chose not to print: no error.
    if (const int started = escape(dc, STARTDOC, LISTING_DOCUMENT_NAME); started <= 0) {
        escape(dc, ENDDOC);
        if (started != SP_USERABORT)
            message_box(owner, "Could Not Activate Printer", "Printer Error", MB_ICONHAND);
    } else {
        draw_listing(dc, albums.lines, print_page, [owner] {
            send_message(print_dialog, WM_SHOW_PRINT_PAGE, reinterpret_cast<WPARAM>(owner), 0);
        });
        record_position = albums.count + 1;
        // A job the user aborted ends quietly; one the printer failed is reported.
        if (escape(dc, ENDDOC) == SP_ERROR) {
            message_box(owner, "The listing could not be printed.", "Printer Error", MB_ICONHAND);
        }
    }

    destroy_window(print_dialog);
    print_dialog = nullptr;
    enable_window(owner, true);
    set_focus(owner);
    delete_dc(dc);
}
