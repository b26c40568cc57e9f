// Print: the listing of the open catalogue on the default printer, under the
// print dialog, with the main window disabled meanwhile.
#include "app/state.h"
#include "print/listing_layout.h"
#include "print/print_commands.h"
#include "print/print_dialog.h"
#include "print/printer_state.h"

void print_listing(HWND owner) {
    if (device_mode_entry == nullptr) printer_setup(owner);
    HDC dc = create_dc(printer_driver, printer_device, printer_port, nullptr);
    enable_window(owner, false);
    print_abort = 0;
    print_dialog = create_dialog("PrintStop", owner, PRINTSTOPDLG);
    escape(dc, SETABORTPROC, PRINTABORT);

    if (escape(dc, STARTDOC, LISTING_DOCUMENT_NAME) <= 0) {
        escape(dc, ENDDOC);
        message_box(owner, "Could Not Activate Printer", "Printer Error", MB_ICONHAND);
    } else {
        draw_listing(dc, ListingRun{db_relation, index_choice, record_count, &current_album,
                                    &record_position, &print_page, [owner] {
                                        send_message(print_dialog, WM_SHOW_PRINT_PAGE,
                                                     reinterpret_cast<WPARAM>(owner), 0);
                                    }});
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
