// Where the help file is looked for: beside the program.
#include "app/help_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpPath, IsTheHelpFileInTheProgramsDirectory) {
    const std::string deep(300, 'd');
    const struct {
        std::string module;
        std::string help;
    } cases[] = {
        {"/usr/local/bin/albumry", "/usr/local/bin/albumry.hlp"},
        {"/albumry", "/albumry.hlp"},
        {"build/app/albumry", "build/app/albumry.hlp"},
        // A colon is an ordinary character of a file name here.
        {"/opt/c:/albumry", "/opt/c:/albumry.hlp"},
        {"/opt/a:b", "/opt/albumry.hlp"},
        // No directory at all: the current one.
        {"albumry", "albumry.hlp"},
        {"", "albumry.hlp"},
        // A long path is kept whole, never cut to another directory.
        {"/" + deep + "/albumry", "/" + deep + "/albumry.hlp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(help_path_for_module(c.module), c.help) << c.module;
    }
}

TEST(HelpPath, OfTheRunningProgramIsBesideIt) {
    const std::string path = find_help_file_path();
    EXPECT_EQ(path, ALBUMRY_BINARY_DIR "/tests/albumry.hlp");
}

}  // namespace
