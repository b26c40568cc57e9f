// What the system is, the flag queries, the program's own path, and the 3-D look hooks.
#include "platform/system.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/backend.h"

namespace {

// The release up to its first '-': the kernel's own version, without the
// distribution's build and flavour.
std::string kernel_version(const utsname& name) {
    std::string release = name.release;
    release = release.substr(0, release.find('-'));
    return release.empty() ? std::string("?") : release;
}

}  // namespace

SystemFacts system_facts() {
    SystemFacts facts;
    const ToolkitVersion toolkit = active_backend().toolkit_version();
    facts.toolkit = toolkit.name;
    facts.toolkit_version = toolkit.version;
    utsname name{};
    if (uname(&name) == 0) {
        facts.kernel_version = kernel_version(name);
        facts.architecture = name.machine[0] != '\0' ? name.machine : "?";
    } else {
        facts.kernel_version = facts.architecture = "?";
    }
    facts.address_bits = static_cast<int>(sizeof(void*) * 8);
    return facts;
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
