// The built-in printer drivers: found by file name in the system directory,
// with their setup entry. Nothing is loaded from disk.
#include "platform/printer_drivers.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/backend.h"
#include "platform/layer.h"
#include "platform/printer.h"

namespace {

// Only names where the drivers are found: no file is read there.
constexpr std::string_view SYSTEM_DIRECTORY = "/albumry/system";
// Compared after the file part is upper-cased, so "pdf.drv" matches too.
constexpr std::string_view DRIVER_EXTENSION = ".DRV";

struct BuiltInDriver {
    std::string_view name;
    PrinterDriver driver;
};
// The order sets the module handles: QUEUE is 32 and PDF is 33.
constexpr BuiltInDriver DRIVERS[] = {
    {"QUEUE", PrinterDriver::queue},
    {"PDF", PrinterDriver::pdf},
};

// A module handle is the driver's place in DRIVERS, counted from
// FIRST_MODULE_HANDLE so that no handle looks like a load failure.

const BuiltInDriver* driver_of(HMODULE module) {
    // The lower bound is checked first, so the unsigned subtraction cannot wrap; for example, 34
    // gives 2, which is not below the two entries, and yields nullptr.
    if (module < FIRST_MODULE_HANDLE || module - FIRST_MODULE_HANDLE >= std::size(DRIVERS))
        return nullptr;
    return &DRIVERS[module - FIRST_MODULE_HANDLE];
}

// The device-mode buffers and profile are ignored. Any mode without the DM_PROMPT bit answers -1,
// e.g. DM_UPDATE|DM_COPY (3), while DM_PROMPT|DM_MODIFY (12) still shows the dialog.
int ext_device_mode(HWND owner, HMODULE module, std::uint8_t*, std::string_view device,
                    std::string_view port, const std::uint8_t*, std::string_view, unsigned mode) {
    const BuiltInDriver* driver = driver_of(module);
    PrinterDevices* devices = active_backend().printer_devices();
    if (driver == nullptr || devices == nullptr || (mode & DM_PROMPT) == 0) return -1;
    return devices->setup_prompt(
        owner, PrinterDevice{driver->driver, std::string(device), std::string(port)});
}

}  // namespace

std::optional<PrinterDriver> find_printer_driver(std::string_view name) {
    // Table names are upper case, so upper-casing the request makes the match case-insensitive.
    std::string wanted = layer::upper(name);
    for (const BuiltInDriver& driver : DRIVERS) {
        if (driver.name == wanted) return driver.driver;
    }
    return std::nullopt;
}

int get_system_directory(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Truncates to size-1 characters: a size of 5 copies "/alb" and a NUL and returns 4.
    int count = std::min<int>(size - 1, static_cast<int>(SYSTEM_DIRECTORY.size()));
    std::memcpy(buffer, SYSTEM_DIRECTORY.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

HMODULE load_library(std::string_view file_name) {
    // Only the last separator splits, and the directory part must equal SYSTEM_DIRECTORY exactly,
    // case included, so "/albumry/system/pdf.drv" gives 33 while "/ALBUMRY/system/PDF.DRV" fails.
    std::size_t slash = file_name.find_last_of("/\\");
    if (slash == std::string_view::npos || file_name.substr(0, slash) != SYSTEM_DIRECTORY) {
        return LOAD_FILE_NOT_FOUND;
    }
    std::string file = layer::upper(file_name.substr(slash + 1));
    if (!file.ends_with(DRIVER_EXTENSION)) return LOAD_FILE_NOT_FOUND;
    std::string_view name = std::string_view(file).substr(0, file.size() - DRIVER_EXTENSION.size());
    for (std::size_t i = 0; i < std::size(DRIVERS); ++i) {
        if (DRIVERS[i].name == name) return FIRST_MODULE_HANDLE + static_cast<HMODULE>(i);
    }
    return LOAD_FILE_NOT_FOUND;
}

ExtDeviceModeProc get_proc_address(HMODULE module, std::string_view name) {
    // driver_of rejects load failures and unknown handles; the entry name is matched without
    // regard to case.
    if (driver_of(module) == nullptr || layer::upper(name) != "EXTDEVICEMODE") return nullptr;
    return ext_device_mode;
}

std::string default_printer_entry() {
    PrinterDevices* devices = active_backend().printer_devices();
    std::string queue = devices != nullptr ? devices->default_queue() : std::string();
    // Also taken when there is no backend for printing.
    if (queue.empty()) return "PDF File,PDF,FILE:";
    return queue + ",QUEUE,SPOOL:";
}

bool is_bare_port(std::string_view port) {
    // Any port ending in a colon counts, so "COM1:" is bare while "out.pdf" is not.
    return port.empty() || port.ends_with(':');
}
