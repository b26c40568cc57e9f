// The default printer as the last printer setup found it, kept for the whole
// run. Each setup reads the profile afresh; the listing prints with the names
// found then.
#pragma once

#include <string>

#include "platform/printer.h"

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
// stays, and the listing no longer runs the setup first.
extern ExtDeviceModeProc device_mode_entry;
