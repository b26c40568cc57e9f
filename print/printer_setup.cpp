// Setup Printer: the default printer's driver shows its setup dialog for the
// device; the same step finds the names the listing prints with.
#include "appstate/printer_state.h"
#include "print/print_commands.h"
#include "print/printer_profile.h"

namespace {

constexpr int SYSTEM_DIRECTORY_SIZE = 128;
constexpr std::size_t DEVICE_MODE_SIZE = 64;

}  // namespace

void printer_setup(HWND owner) {
    read_default_printer();

    char system_directory[SYSTEM_DIRECTORY_SIZE];
    get_system_directory(system_directory, SYSTEM_DIRECTORY_SIZE);
    std::string driver_file = std::string(system_directory) + "/" + printer_driver + ".DRV";
    printer_driver_module = load_library(driver_file);
    if (printer_driver_module < FIRST_MODULE_HANDLE) {
        message_box(owner, "Could not load defined driver file.", "Error", MB_OK);
        return;
    }
    ExtDeviceModeProc entry = get_proc_address(printer_driver_module, "ExtDeviceMode");
    if (entry == nullptr) return;
    device_mode_entry = entry;
    std::uint8_t output_mode[DEVICE_MODE_SIZE] = {};
    device_mode_entry(owner, printer_driver_module, output_mode, printer_device, printer_port,
                      nullptr, {}, DM_PROMPT);
}
