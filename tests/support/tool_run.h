// Runs albumry-tool as a user or a script would, for the tests of its commands.
#pragma once

#include <string>

struct ToolRun {
    int exit_code = -1;  // -1 when the tool could not be run or did not exit
    std::string output;  // standard output, and standard error when merged
};

enum class ToolErrors { discard, merge };

// `arguments` is passed through the shell as it stands.
ToolRun run_albumry_tool(const std::string& arguments, ToolErrors errors);
