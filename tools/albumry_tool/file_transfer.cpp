#include "tools/albumry_tool/file_transfer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/albumry_tool/arguments.h"

namespace {

struct TransferArguments {
    const char* catalogue = nullptr;  // FILE.rel
    const char* file = nullptr;       // the archive or CSV file
    int index = 1;     // --index 0|1: by artist unless told, as the application starts
    bool yes = false;  // --yes: add to a catalogue that has albums without asking
};

// FILE.rel FILE and the options allowed, in any order. False when anything
// else is given or a name is missing.
bool parse_transfer_arguments(ToolArguments arguments, bool index_allowed, bool yes_allowed,
                              TransferArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char* argument = arguments[i];
        if (index_allowed && std::strcmp(argument, "--index") == 0) {
            if (++i == arguments.size()) return false;
            if (!parse_index_choice(arguments[i], parsed.index)) return false;
        } else if (yes_allowed && std::strcmp(argument, "--yes") == 0) {
            parsed.yes = true;
        } else if (argument[0] == '-') {
            return false;
        } else if (parsed.catalogue == nullptr) {
            parsed.catalogue = argument;
        } else if (parsed.file == nullptr) {
            parsed.file = argument;
        } else {
            return false;
        }
    }
    return parsed.file != nullptr;
}

// rel_close, saying on standard error when the user count could not be given back.
void close_catalogue_file(Relation* relation, const char* catalogue) {
    if (rel_close(relation) != 0) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", catalogue, rel_message);
    }
}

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

int export_with(const TransferFormat& format, ToolArguments arguments, const char* usage) {
    TransferArguments parsed;
    if (!parse_transfer_arguments(arguments, true, false, parsed)) {
        std::fprintf(stderr, "usage: albumry-tool %s\n", usage);
        return EXIT_USAGE;
    }
    Relation* relation = rel_open_read_only(parsed.catalogue);
    if (relation == nullptr) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", parsed.catalogue, rel_message);
        return rel_status == RS_CANNOT_OPEN ? EXIT_USAGE : EXIT_UNSOUND;
    }
    // Refused before the file is created, so that a file of that name stays as it was.
    const std::string refusal = format.export_refusal(relation);
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_UNSOUND;
    }
    // The file replaces the file of its name: never the catalogue itself.
    if (rel_is_file(relation, parsed.file)) {
        std::fprintf(stderr, "albumry-tool: %s is the catalogue itself\n", parsed.file);
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_USAGE;
    }
    FileReplacement replacement;
    const HFILE file = file_open_replacement(parsed.file, replacement);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: cannot create %s: %s\n", parsed.file,
                     std::strerror(errno));
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_USAGE;
    }
    ArchiveResult result = format.export_albums(relation, parsed.index, file, parsed.file, nullptr,
                                                system_file_access());
    format.close_export(file, replacement, parsed.file, result);
    close_catalogue_file(relation, parsed.catalogue);
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return EXIT_UNSOUND;
    }
    std::printf("%d albums written to %s\n", static_cast<int>(result.albums), parsed.file);
    return EXIT_DONE;
}

int import_with(const TransferFormat& format, ToolArguments arguments, const char* usage) {
    TransferArguments parsed;
    if (!parse_transfer_arguments(arguments, false, true, parsed)) {
        std::fprintf(stderr, "usage: albumry-tool %s\n", usage);
        return EXIT_USAGE;
    }
    const HFILE file = file_open(parsed.file, OF_READ);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: cannot open %s: %s\n", parsed.file,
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
    const ArchiveResult result = format.import_albums(
        relation, file, parsed.file,
        [yes](const char* question) { return yes || ask_on_terminal(question); }, nullptr,
        system_file_access());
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
