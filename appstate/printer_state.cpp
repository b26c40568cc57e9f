/*
 * Defines the printing state with empty strings, no driver loaded, no setup entry found and no
 * listing running.
 */
#include "appstate/printer_state.h"

std::string printer_profile;
std::string printer_device;
std::string printer_driver;
std::string printer_port;
HMODULE printer_driver_module = 0;
ExtDeviceModeProc device_mode_entry = nullptr;

std::int16_t print_page = 0;
std::int16_t print_abort = 0;
HWND print_dialog = nullptr;
