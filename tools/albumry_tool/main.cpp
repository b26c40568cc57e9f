#include <cstdio>
#include <cstring>

#include "tools/albumry_tool/commands.h"

namespace {

struct ToolCommand {
    const char* name;
    const char* usage;
    int (*run)(ToolArguments arguments);
};

// One row per subcommand.
constexpr ToolCommand COMMANDS[] = {
    {"check", "check FILE", run_check},
    {"list", "list FILE [--index N]", run_list},
    {"repair", "repair FILE [--force]", run_repair},
    {"create", "create FILE [--force]", run_create},
    {"blast", "blast FILE [--force]", run_blast},
    {"export", "export FILE.rel ARCHIVE.rla [--index 0|1]", run_export},
    {"import", "import FILE.rel ARCHIVE.rla [--yes]", run_import},
#ifdef ALBUMRY_TOOL_PRINT
    {"print", "print FILE.rel --pdf OUT.pdf [--index 0|1]", run_print},
#endif
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const ToolCommand& command : COMMANDS) {
        std::fprintf(stderr, "  albumry-tool %s\n", command.usage);
    }
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const ToolCommand& command : COMMANDS) {
        if (std::strcmp(argv[1], command.name) == 0) {
            return command.run(ToolArguments(argv + 2, static_cast<std::size_t>(argc - 2)));
        }
    }
    std::fprintf(stderr, "albumry-tool: no command '%s'\n", argv[1]);
    return usage();
}
