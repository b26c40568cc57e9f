/*
 * Parses the arguments that export and import share, and closes a catalogue relation, reporting a
 * failed close on standard error.
 */
#include "tools/albumry_tool/archive_arguments.h"

#include <cstdio>
#include <cstring>

#include "tools/albumry_tool/arguments.h"

bool parse_archive_arguments(ToolArguments arguments, bool index_allowed, bool yes_allowed,
                             ArchiveArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char* argument = arguments[i];
        if (index_allowed && std::strcmp(argument, "--index") == 0) {
            // --index needs a value after it; at the end of the list the call fails.
            if (++i == arguments.size()) return false;
            if (!parse_index_choice(arguments[i], parsed.index)) return false;
        } else if (yes_allowed && std::strcmp(argument, "--yes") == 0) {
            parsed.yes = true;
        } else if (argument[0] == '-') {
            return false;
        } else if (parsed.catalogue == nullptr) {
            parsed.catalogue = argument;
        } else if (parsed.archive == nullptr) {
            parsed.archive = argument;
        } else {
            return false;
        }
    }
    // Success needs both names: the first plain argument is the catalogue and the second the
    // archive.
    return parsed.archive != nullptr;
}

void close_catalogue_file(Relation* relation, const char* catalogue) {
    if (rel_close(relation) != 0) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", catalogue, rel_message);
    }
}
