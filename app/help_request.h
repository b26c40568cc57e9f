// Asking the help engine for a topic, and telling the user when it cannot
// show one (the help file is missing or unreadable, or lacks the topic).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

void request_help(HWND owner, std::string_view help_file, unsigned command, std::uintptr_t data);
