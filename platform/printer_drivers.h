// The table of built-in printer drivers, shared by the driver entry points and
// printer device contexts (platform/printer.h). Not for application code.
#pragma once

#include <optional>
#include <string_view>

#include "platform/printer_devices.h"

// The driver of that name (without extension, without regard to case).
std::optional<PrinterDriver> find_printer_driver(std::string_view name);
