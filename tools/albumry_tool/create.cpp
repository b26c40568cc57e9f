/*
 * Runs the create subcommand: it takes FILE and an optional --force, then writes an empty
 * catalogue built from SCHEMA_IMAGE into a newly created file. An existing file stops it unless
 * --force is given. A file that running programs have open stops it even when forced.
 */
#include <cstdio>

#include "catalogue/create_blast.h"
#include "tools/albumry_tool/arguments.h"
#include "tools/albumry_tool/commands.h"

int run_create(ToolArguments arguments) {
    const char* file_name = nullptr;
    bool force = false;
    if (!parse_file_and_flag(arguments, "--force", true, file_name, force)) {
        std::fprintf(stderr, "usage: albumry-tool create FILE [--force]\n");
        return EXIT_USAGE;
    }
    // Creating empties an existing file, so that takes the user's word for it.
    if (!force && file_open(file_name, OF_EXIST) != HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: %s already exists; --force replaces it\n", file_name);
        return EXIT_USAGE;
    }
    // Never emptied under programs that have it open.
    if (const long users = catalogue_users(file_name); users > 0) {
        std::fprintf(stderr,
                     "albumry-tool: %s is in use: open %ld time%s in running programs; close it "
                     "there first\n",
                     file_name, users, users == 1 ? "" : "s");
        return EXIT_UNSOUND;
    }
    const HFILE file = file_open(file_name, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: %s: cannot be created\n", file_name);
        return EXIT_USAGE;
    }
    const CreateOutcome outcome = write_empty_catalogue(file, SCHEMA_IMAGE);
    // The file is closed before the outcome is looked at, so the handle is given back on failure
    // too.
    file_close(file);
    if (outcome != CreateOutcome::created) {
        std::fprintf(stderr, "albumry-tool: %s: the empty catalogue could not be written\n",
                     file_name);
        return EXIT_UNSOUND;
    }
    std::printf("New DataBase Created: %s\n", file_name);
    return EXIT_DONE;
}
