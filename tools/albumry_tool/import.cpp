#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/transfer/archive_transfer.h"
#include "tools/albumry_tool/archive_arguments.h"
#include "tools/albumry_tool/commands.h"

namespace {

// The dialog's question, asked on the terminal. Without a terminal nobody
// can answer, so a script must say --yes.
bool ask_on_terminal(const char* question) {
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr,
                     "%s\nalbumry-tool: no terminal to answer on; give --yes to add the albums "
                     "all the same.\n",
                     question);
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", question);
    std::fflush(stderr);
    char answer[16] = {};
    if (std::fgets(answer, sizeof answer, stdin) == nullptr) return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace

int run_import(ToolArguments arguments) {
    ArchiveArguments parsed;
    if (!parse_archive_arguments(arguments, false, true, parsed)) {
        std::fprintf(stderr, "usage: albumry-tool import FILE.rel ARCHIVE.rla [--yes]\n");
        return EXIT_USAGE;
    }
    const HFILE file = file_open(parsed.archive, OF_READ);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: cannot open %s: %s\n", parsed.archive,
                     std::strerror(errno));
        return EXIT_USAGE;
    }
    Relation* relation = rel_open(parsed.catalogue);
    if (relation == nullptr) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", parsed.catalogue, rel_message);
        file_close(file);
        return rel_status == RS_CANNOT_OPEN ? EXIT_USAGE : EXIT_UNSOUND;
    }
    const bool yes = parsed.yes;
    const ArchiveResult result = import_albums(
        relation, file, parsed.archive,
        [yes](const char* question) { return yes || ask_on_terminal(question); }, nullptr);
    file_close(file);
    close_catalogue_file(relation, parsed.catalogue);

    if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
    // An import adds every album or none.
    if (result.complete) {
        std::printf("%d albums added to %s\n", static_cast<int>(result.albums), parsed.catalogue);
    } else if (result.error.empty()) {
        std::fprintf(stderr, "Nothing was added.\n");
    }
    return result.complete ? EXIT_DONE : EXIT_UNSOUND;
}
