/*
 * Works out where the help file is from the running program's own path. It builds two candidates:
 * the help file name after the program's directory, and the installed share location above it.
 * choose_help_file_path takes the first when the given test finds it, else the second, so the
 * choice can be driven by any test function. find_help_file_path reads the module path into a
 * growing buffer and passes is_regular_file as the test.
 */
#include "app/help_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/system.h"

namespace {

// Keeps the trailing '/', so "/opt/x/bin/albumry" gives "/opt/x/bin/"; a path with no '/' gives an
// empty view.
std::string_view directory_of(std::string_view module_path) {
    const std::size_t separator = module_path.rfind('/');
    return separator == std::string_view::npos ? std::string_view{}
                                               : module_path.substr(0, separator + 1);
}

bool is_regular_file(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string help_path_for_module(std::string_view module_path) {
    std::string path(directory_of(module_path));
    path += HELP_FILE_NAME;
    return path;
}

std::string installed_help_path_for_module(std::string_view module_path) {
    const std::filesystem::path path = std::filesystem::path(directory_of(module_path)) / ".." /
                                       "share" / "albumry" / HELP_FILE_NAME;
    // lexically_normal folds "bin/.." away: "/opt/x/bin/" gives
    // "/opt/x/share/albumry/albumry.hlp".
    return path.lexically_normal().string();
}

std::string choose_help_file_path(std::string_view module_path,
                                  bool (*file_exists)(const std::string& path)) {
    std::string beside = help_path_for_module(module_path);
    return file_exists(beside) ? beside : installed_help_path_for_module(module_path);
}

std::string find_help_file_path() {
    // The path is read whole, however long: a cut path could name another directory.
    constexpr std::size_t LONGEST_PATH = 1 << 16;
    std::vector<char> buffer(256);
    int length = 0;
    for (;;) {
        length = get_module_file_name(buffer.data(), static_cast<int>(buffer.size()));
        // A length of size-1 or more is taken as a possibly cut name, so the buffer doubles (256,
        // 512, ...). At 65536 the loop stops whatever the length.
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= LONGEST_PATH) break;
        buffer.resize(buffer.size() * 2);
    }
    return choose_help_file_path(std::string_view(buffer.data(), static_cast<std::size_t>(length)),
                                 is_regular_file);
}
