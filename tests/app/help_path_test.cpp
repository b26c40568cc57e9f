// Where the help file is looked for: beside the program, as in a build tree,
// else where an installation puts it.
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

TEST(HelpPath, InstalledIsInShareOfThePrefix) {
    const struct {
        const char* module;
        const char* help;
    } cases[] = {
        {"/usr/bin/albumry", "/usr/share/albumry/albumry.hlp"},
        {"/opt/albumry/bin/albumry", "/opt/albumry/share/albumry/albumry.hlp"},
        {"/home/me/.local/bin/albumry", "/home/me/.local/share/albumry/albumry.hlp"},
        {"/albumry", "/share/albumry/albumry.hlp"},
        {"bin/albumry", "share/albumry/albumry.hlp"},
        {"albumry", "../share/albumry/albumry.hlp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(installed_help_path_for_module(c.module), c.help) << c.module;
    }
}

TEST(HelpPath, BesideTheProgramWinsOverTheInstalledOne) {
    const char* module = "/usr/bin/albumry";
    EXPECT_EQ(choose_help_file_path(module, [](const std::string&) { return true; }),
              "/usr/bin/albumry.hlp");
    EXPECT_EQ(choose_help_file_path(module, [](const std::string&) { return false; }),
              "/usr/share/albumry/albumry.hlp")
        << "missing everywhere: the place an installation puts it";
    EXPECT_EQ(
        choose_help_file_path(
            module, [](const std::string& path) { return path.find("/share/") != path.npos; }),
        "/usr/share/albumry/albumry.hlp");
}

// The test program's directory has no help file, so the running program
// is taken for one installed with its prefix at the build directory.
TEST(HelpPath, OfTheRunningProgramIsLookedForOnTheFileSystem) {
    EXPECT_EQ(find_help_file_path(), ALBUMRY_BINARY_DIR "/share/albumry/albumry.hlp");
}

}  // namespace
