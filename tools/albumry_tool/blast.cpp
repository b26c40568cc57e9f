#include <cstdio>

#include "catalogue/create_blast.h"
#include "tools/albumry_tool/commands.h"

int run_blast(ToolArguments arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: albumry-tool blast FILE\n");
        return EXIT_USAGE;
    }
    const char* file_name = arguments[0];
    const HFILE file = file_open(file_name, OF_READWRITE);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "albumry-tool: %s: cannot be opened for reading and writing\n",
                     file_name);
        return EXIT_USAGE;
    }
    const BlastResult result = blast_catalogue(file, file_name);
    file_close(file);
    const bool blasted = result.outcome == BlastOutcome::blasted;
    std::fputs(result.report.c_str(), blasted ? stdout : stderr);
    return blasted ? EXIT_DONE : EXIT_UNSOUND;
}
