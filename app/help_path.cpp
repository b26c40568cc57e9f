#include "app/help_path.h"

#include <vector>

#include "platform/system.h"

std::string help_path_for_module(std::string_view module_path) {
    const std::size_t separator = module_path.rfind('/');
    std::string path(separator == std::string_view::npos ? std::string_view{}
                                                         : module_path.substr(0, separator + 1));
    path += HELP_FILE_NAME;
    return path;
}

std::string find_help_file_path() {
    // The path is read whole, however long: a cut path could name another directory.
    constexpr std::size_t LONGEST_PATH = 1 << 16;
    std::vector<char> buffer(256);
    int length = 0;
    for (;;) {
        length = get_module_file_name(buffer.data(), static_cast<int>(buffer.size()));
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= LONGEST_PATH) break;
        buffer.resize(buffer.size() * 2);
    }
    return help_path_for_module(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}
