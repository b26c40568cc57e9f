// Version and flag queries, the program's own path, and the 3-D look hooks.
#include "platform/system.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The kernel's "major.minor" from uname, each cut to 255; 0.0 when unknown.
std::pair<unsigned, unsigned> kernel_version() {
    utsname name{};
    if (uname(&name) != 0) return {0, 0};
    unsigned major = 0, minor = 0;
    if (std::sscanf(name.release, "%u.%u", &major, &minor) < 1) return {0, 0};
    return {std::min(major, 255u), std::min(minor, 255u)};
}

}  // namespace

std::uint32_t get_version() {
    auto [major, minor] = kernel_version();
    return (static_cast<std::uint32_t>((major << 8) | minor) << 16) | (INTERFACE_MINOR << 8) |
           INTERFACE_MAJOR;
}

std::uint32_t get_win_flags() {
    return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87;
}

int get_module_file_name(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length < 0) length = 0;
    auto count =
        std::min<std::size_t>(static_cast<std::size_t>(length), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, path, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

bool ctl3d_register(HINSTANCE) {
    return true;
}
bool ctl3d_auto_subclass(HINSTANCE) {
    return true;
}
bool ctl3d_color_change() {
    return true;
}
bool ctl3d_unregister(HINSTANCE) {
    return true;
}
