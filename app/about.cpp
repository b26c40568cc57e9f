#include "app/about.h"

#include "resources/about_ids.h"

// The box keeps the three lines it always had (versions, processor, mode) and
// fills them with the system the program really runs on: the desktop toolkit
// and the Linux kernel, the processor's architecture, and 32- or 64-bit.
AboutLines about_lines(const SystemFacts& facts, std::uint32_t flags) {
    AboutLines lines;
    lines.version =
        facts.toolkit + " - " + facts.toolkit_version + ",      Linux - " + facts.kernel_version;
    lines.processor = "CPU - " + facts.architecture + " With" + ((flags & WF_80x87) ? "" : "out") +
                      " Math Coprocessor";
    lines.mode = "Operating in " + std::to_string(facts.address_bits) + "-bit mode.";
    return lines;
}

LRESULT ABOUT(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const AboutLines lines = about_lines(system_facts(), get_win_flags());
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
