// The QPrinter behind a built-in driver's device, set to PRINTER_UNITS_PER_INCH
// device units an inch, with what the user last chose in that device's setup
// dialog (kept for the rest of the run, never saved): the page layout, and a
// PDF printer's output file.
#pragma once

#include <memory>

#include "platform/printer_devices.h"

class QPrinter;

// nullptr when the device is a queue the system does not have. A PDF
// printer's output file is the one chosen in its setup while the profile
// named the same port, else the port's; it has none for a bare port.
std::unique_ptr<QPrinter> make_printer(const PrinterDevice& printer);
// Keeps what a setup dialog set on `device` for the printer.
void keep_printer_settings(const PrinterDevice& printer, const QPrinter& device);
