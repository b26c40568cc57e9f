#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/transfer/archive_transfer.h"
#include "tools/albumry_tool/archive_arguments.h"
#include "tools/albumry_tool/commands.h"

int run_export(ToolArguments arguments) {
    ArchiveArguments parsed;
    if (!parse_archive_arguments(arguments, true, false, parsed)) {
        std::fprintf(stderr, "usage: albumry-tool export FILE.rel ARCHIVE.rla [--index 0|1]\n");
        return EXIT_USAGE;
    }
    Relation* relation = rel_open(parsed.catalogue);
    if (relation == nullptr) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", parsed.catalogue, rel_message);
        return rel_status == RS_CANNOT_OPEN ? EXIT_USAGE : EXIT_UNSOUND;
    }
    // Refused before the archive is created, so that an archive of that name stays as it was.
    const std::string refusal = export_refusal(relation);
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_UNSOUND;
    }
    // The archive replaces the file of its name: never the catalogue itself.
    if (rel_is_file(relation, parsed.archive)) {
        std::fprintf(stderr, "albumry-tool: %s is the catalogue itself\n", parsed.archive);
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_USAGE;
    }
    FileReplacement replacement;
    const HFILE file = file_open_replacement(parsed.archive, replacement);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: cannot create %s: %s\n", parsed.archive,
                     std::strerror(errno));
        close_catalogue_file(relation, parsed.catalogue);
        return EXIT_USAGE;
    }
    ArchiveResult result = export_albums(relation, parsed.index, file, parsed.archive, nullptr);
    close_exported_archive(file, replacement, parsed.archive, result);
    close_catalogue_file(relation, parsed.catalogue);
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return EXIT_UNSOUND;
    }
    std::printf("%d albums written to %s\n", static_cast<int>(result.albums), parsed.archive);
    return EXIT_DONE;
}
