// The About box: the application's name, description and version, and three
// lines about the system it runs on, worked out each time it opens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"

struct AboutLines {
    std::string version;
    std::string processor;
    std::string mode;
};

// The three lines for a version word (as get_version packs it) and a flag word
// (as get_win_flags gives it).
AboutLines about_lines(std::uint32_t version, std::uint32_t flags);

// The About box's procedure (template "AboutBox"): OK and Escape end it with 1.
LRESULT ABOUT(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
