// The albumry program: Albumry's window layer shown with Qt.
//
//   albumry [FILE.rel]                    starts, with that catalogue open when one is named
//   albumry [TOOLKIT OPTION...] -- FILE.rel
//   albumry --help | --version
//
// Qt reads its own options from the command line (-platform NAME, -style
// NAME, ...); the catalogue is the only argument, or the one after "--".
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/help_path.h"
#include "app/start_up.h"
#include "resources/resources.h"

namespace {

int print_help() {
    const std::string help_file = find_help_file_path();
    std::error_code error;
    const bool found = std::filesystem::is_regular_file(help_file, error);
    std::printf(
        "usage: albumry [FILE.rel]\n"
        "       albumry [TOOLKIT OPTION...] -- FILE.rel\n"
        "       albumry --help | --version\n\n"
        "Albumry, a record-collection catalogue. Starts with the catalogue FILE.rel\n"
        "open when one is named.\n\n"
        "Help file: %s%s\n",
        help_file.c_str(), found ? "" : " (not found)");
    return 0;
}

// The catalogue the command line names, or nullptr.
const char* catalogue_argument(int argc, char** argv) {
    if (argc == 2 && argv[1][0] != '-') return argv[1];
    if (argc >= 3 && std::string_view(argv[argc - 2]) == "--") return argv[argc - 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") return print_help();
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("albumry %s\n", ALBUMRY_VERSION);
        return 0;
    }
    install_albumry_resources();
    // Every process is a first instance: this platform has no earlier instance
    // to report, so each one enrols with the 3-D look and makes its class known.
    constexpr HINSTANCE instance = 1;
    constexpr HINSTANCE no_previous_instance = 0;
    return albumry_main(instance, no_previous_instance, catalogue_argument(argc, argv),
                        SW_SHOWNORMAL);
}
