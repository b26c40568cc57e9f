/*
 * Runs the blast subcommand: opens the file for reading and writing, refuses while running
 * programs still count as users unless --force is given, then calls blast_catalogue and prints its
 * report.
 */
#include <cstdio>

#include "catalogue/create_blast.h"
#include "tools/albumry_tool/arguments.h"
#include "tools/albumry_tool/commands.h"

int run_blast(ToolArguments arguments) {
    const char* file_name = nullptr;
    bool force = false;
    if (!parse_file_and_flag(arguments, "--force", false, file_name, force)) {
        std::fprintf(stderr, "usage: albumry-tool blast FILE [--force]\n");
        return EXIT_USAGE;
    }
    const HFILE file = file_open(file_name, OF_READWRITE);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: %s: cannot be opened for reading and writing\n",
                     file_name);
        // A file that cannot be opened is treated as a usage error, not as an unsound file.
        return EXIT_USAGE;
    }
    // Running programs still count on their users and locks.
    if (const long users = catalogue_users(file); users > 0 && !force) {
        std::fprintf(stderr,
                     "albumry-tool: %s is in use: open %ld time%s in running programs; nothing "
                     "was changed. Close it there, or give --force to blast it all the same.\n",
                     file_name, users, users == 1 ? "" : "s");
        file_close(file);
        return EXIT_UNSOUND;
    }
    const BlastResult result = blast_catalogue(file, file_name);
    file_close(file);
    const bool blasted = result.outcome == BlastOutcome::blasted;
    // The report goes to standard output only when the blast succeeded, and to standard error
    // otherwise.
    std::fputs(result.report.c_str(), blasted ? stdout : stderr);
    return blasted ? EXIT_DONE : EXIT_UNSOUND;
}
