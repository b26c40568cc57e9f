/*
 * Runs albumry-tool through the shell, reads everything it writes to standard output through a
 * pipe, and turns the wait status into an exit code.
 */
#include "tests/support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>

ToolRun run_albumry_tool(const std::string& arguments, ToolErrors errors) {
    std::string command = std::string(ALBUMRY_BINARY_DIR) + "/tools/albumry-tool " + arguments +
                          (errors == ToolErrors::merge ? " 2>&1" : " 2>/dev/null");
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
    int status = pclose(pipe);
    // A tool ended by a signal reports -1, the same as one that could not be started.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
