// Questions about the running system, and the small services the application
// shell calls at start and exit: what the system is and its flags, the program's own path,
// the 3-D look of dialogs, and the help engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

// What the program runs on, as the About box shows it: the desktop toolkit of
// the backend that shows the windows, the kernel and the processor. Read
// afresh on each call.
struct SystemFacts {
    std::string toolkit;          // "Qt", or the name of the backend without a toolkit
    std::string toolkit_version;  // "6.4.2"
    // The kernel's release up to its first '-' ("6.1.0"); "?" when unknown.
    std::string kernel_version;
    std::string architecture;  // the machine from uname ("x86_64", "aarch64"); "?" when unknown
    int address_bits = 0;      // the width of this program's addresses: 32 or 64
};
SystemFacts system_facts();

// Flags describing the processor and operating mode (low 16 bits used).
constexpr std::uint32_t WF_PMODE = 0x0001;
constexpr std::uint32_t WF_CPU286 = 0x0002;
constexpr std::uint32_t WF_CPU386 = 0x0004;
constexpr std::uint32_t WF_CPU486 = 0x0008;
constexpr std::uint32_t WF_STANDARD = 0x0010;
constexpr std::uint32_t WF_ENHANCED = 0x0020;
constexpr std::uint32_t WF_CPU086 = 0x0040;
constexpr std::uint32_t WF_CPU186 = 0x0080;
constexpr std::uint32_t WF_80x87 = 0x0400;
// Every machine this runs on has a flat protected-mode memory model, paged
// virtual memory and a floating-point unit, and a processor beyond the newest
// class the flags can name: the answer is always
// WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87.
std::uint32_t get_win_flags();

// The program's full path (as /proc/self/exe gives it), cut to size-1
// characters. Returns the number of characters copied.
int get_module_file_name(char* buffer, int size);

// The 3-D look of dialogs. The look is the backend's own; these calls are kept
// so that the shell's start and exit read as they do, and report success.
bool ctl3d_register(HINSTANCE instance);
bool ctl3d_auto_subclass(HINSTANCE instance);
bool ctl3d_color_change();
bool ctl3d_unregister(HINSTANCE instance);

// The help engine: shows a topic of a help file (HELP_CONTEXT with a context
// number, HELP_KEY with a keyword as `data` (const char*), HELP_INDEX, HELP_QUIT).
// Help files are Albumry help documents (platform/help_file.h). The system's
// help on using help, "WINHELP.HLP" (any directory, any case), is built in.
// Returns false when the file cannot be read or holds no such topic.
bool win_help(HWND owner, std::string_view help_file, unsigned command, std::uintptr_t data);
