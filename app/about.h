// The About box: the application's name, description and version, and three
// lines about the system it runs on, worked out each time it opens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "platform/window.h"

struct AboutLines {
    std::string version;    // the toolkit's and the kernel's versions
    std::string processor;  // the processor's architecture, and whether it does floating point
    std::string mode;       // the width of the program's addresses
};

// The three lines for what the system reports (system_facts) and its flag word
// (get_win_flags; only WF_80x87 is read).
AboutLines about_lines(const SystemFacts& facts, std::uint32_t flags);

// The About box's procedure (template "AboutBox"): OK and Escape end it with 1.
LRESULT ABOUT(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
