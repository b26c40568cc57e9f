// TEMPORARY: stands in for printer setup and the listing until they are
// written; delete this file then. Each tells the user that the command is not
// there yet.
#include "print/print_commands.h"

void printer_setup(HWND owner) {
    message_box(owner, "Setup Printer is not available yet.", "Albumry", MB_ICONINFORMATION);
}

void print_listing(HWND owner) {
    message_box(owner, "Print is not available yet.", "Albumry", MB_ICONINFORMATION);
}
