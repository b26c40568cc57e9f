/*
 * Reads the default printer's entry from the profile and splits it into device, driver and port,
 * which read_default_printer stores in the shared printer state used by Setup Printer and Print.
 */
#include "print/printer_profile.h"

#include <array>

#include "appstate/printer_state.h"
#include "platform/profile.h"

namespace {

std::string_view trim_blanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

PrinterNames split_printer_profile(std::string_view profile) {
    std::array<std::string, 3> parts;
    std::size_t found = 0;
    std::size_t at = 0;
    while (found < parts.size()) {
        at = profile.find_first_not_of(',', at);
        if (at == std::string_view::npos) break;
        std::size_t end = profile.find(',', at);
        if (end == std::string_view::npos) end = profile.size();
        // A part made only of blanks still counts and comes out empty: "Desk, ,LPT1:" gives device
        // Desk, an empty driver and port LPT1:.
        parts[found++] = trim_blanks(profile.substr(at, end - at));
        at = end;
    }
    return PrinterNames{parts[0], parts[1], parts[2]};
}

void read_default_printer() {
    char profile[PRINTER_PROFILE_SIZE];
    get_profile_string("Windows", "device", "", profile, PRINTER_PROFILE_SIZE);
    printer_profile = profile;
    PrinterNames names = split_printer_profile(printer_profile);
    printer_device = names.device;
    printer_driver = names.driver;
    printer_port = names.port;
}
