// The QPrinter behind a built-in driver's device, set to PRINTER_UNITS_PER_INCH
// device units an inch, with the page layout the user last chose in that
// device's setup dialog (kept for the rest of the run, never saved).
#pragma once

#include <memory>

#include "platform/printer_devices.h"

class QPageLayout;
class QPrinter;

// nullptr when the device is a queue the system does not have.
std::unique_ptr<QPrinter> make_printer(const PrinterDevice& printer);
void keep_page_layout(const PrinterDevice& printer, const QPageLayout& layout);
