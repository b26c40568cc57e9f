// Printing: the default printer as the profile named it when Setup Printer or
// Print last read it (each reads it afresh), and the listing that prints now.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printer.h"
#include "platform/window.h"

// The profile's value for the default printer: "device,driver,port".
// Room for a print queue's name of up to 127 characters (the longest a
// queue may have) with the driver and port behind it, so that a long queue
// name never cuts off the driver's name.
constexpr int PRINTER_PROFILE_SIZE = 256;  // with the terminating NUL
extern std::string printer_profile;
// Its comma-separated parts; empty when the value has fewer parts.
extern std::string printer_device;
extern std::string printer_driver;  // the driver's name without extension
extern std::string printer_port;
// The driver last loaded, or the reason its load failed (below 32).
extern HMODULE printer_driver_module;
// The driver's setup entry: nullptr until a setup has found it. Once found it
// stays, and the listing no longer runs the setup first (it still reads the
// profile afresh).
extern ExtDeviceModeProc device_mode_entry;

// The listing being printed: its page and its print dialog, and whether the
// user asked to abort it.
extern std::int16_t print_page;   // the page being built; the dialog sets 1 when it opens
extern std::int16_t print_abort;  // 1 once the user asked to abort
extern HWND print_dialog;         // the running listing's dialog, nullptr when none
