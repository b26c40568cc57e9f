// What export and import share: their arguments, and giving the catalogue back.
#pragma once

#include "engine/relation.h"
#include "tools/albumry_tool/commands.h"

struct ArchiveArguments {
    const char* catalogue = nullptr;  // FILE.rel
    const char* archive = nullptr;    // ARCHIVE.rla
    int index = 1;     // --index 0|1: by artist unless told, as the application starts
    bool yes = false;  // --yes: add to a catalogue that has albums without asking
};

// FILE.rel ARCHIVE.rla and the options allowed, in any order. False when
// anything else is given or a name is missing.
bool parse_archive_arguments(ToolArguments arguments, bool index_allowed, bool yes_allowed,
                             ArchiveArguments& parsed);

// rel_close, saying on standard error when the user count could not be given back.
void close_catalogue_file(Relation* relation, const char* catalogue);
