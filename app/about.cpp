#include "app/about.h"

#include <cstdio>

#include "platform/system.h"
#include "resources/about_ids.h"

namespace {

std::string format_version_line(std::uint32_t version) {
    const unsigned system_major = version & 0xFF;
    const unsigned system_minor = (version >> 8) & 0xFF;
    const unsigned base_major = (version >> 24) & 0xFF;
    const unsigned base_minor = (version >> 16) & 0xFF;
    char line[64];
    std::snprintf(line, sizeof line, "Windows - %u.%u,      MS/DOS - %u.%u", system_major,
                  system_minor, base_major, base_minor);
    return line;
}

// Each processor flag that is set replaces the name chosen before it.
const char* processor_name(std::uint32_t flags) {
    const char* name = "Unknown";
    if (flags & WF_CPU086) name = "8086/8";
    if (flags & WF_CPU186) name = "80186";
    if (flags & WF_CPU286) name = "80286";
    if (flags & WF_CPU386) name = "80386";
    if (flags & WF_CPU486) name = "80486";
    return name;
}

// Standard wins when both mode flags are set.
const char* mode_name(std::uint32_t flags) {
    const char* mode = "Normal";
    if (flags & WF_ENHANCED) mode = "Enhanced";
    if (flags & WF_STANDARD) mode = "Standard";
    return mode;
}

}  // namespace

AboutLines about_lines(std::uint32_t version, std::uint32_t flags) {
    flags &= 0xFFFF;
    AboutLines lines;
    lines.version = format_version_line(version);
    lines.processor = std::string("CPU - ") + processor_name(flags) + " With" +
                      ((flags & WF_80x87) ? "" : "out") + " Math Coprocessor";
    lines.mode = std::string("Operating in ") + mode_name(flags) + " mode.";
    return lines;
}

LRESULT ABOUT(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const AboutLines lines = about_lines(get_version(), get_win_flags());
            set_item_text(dialog, ABOUT_VERSION_LINE, lines.version);
            set_item_text(dialog, ABOUT_PROCESSOR_LINE, lines.processor);
            set_item_text(dialog, ABOUT_MODE_LINE, lines.mode);
            return 1;
        }
        case WM_COMMAND:
            if (wparam == IDOK || wparam == IDCANCEL) {
                end_dialog(dialog, 1);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}
