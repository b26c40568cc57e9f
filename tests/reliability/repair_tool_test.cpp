// albumry-tool repair as a user runs it after a crash: Blast, repair, check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "catalogue_fixture.h"
#include "engine/format.h"
#include "tests/support/tool_run.h"

namespace {

ToolRun run_tool(const std::string& arguments) {
    return run_albumry_tool(arguments, ToolErrors::merge);
}

TEST(RepairTool, RepairsAfterBlastAndRefusesAFileInUseUnlessForced) {
    std::string path = scratch_path("tool.rel");
    make_catalogue(path);
    std::mt19937 random(77);
    add_albums(path, 9, "album ", random);
    std::vector<unsigned char> damaged = file_bytes(path);
    put_u32(&damaged[HDR_ROOTS + 4], 0);
    damaged[HDR_LOCK_BYTE] = 0x41;  // a writer died holding the temporary lock
    put_file_bytes(path, damaged);

    ToolRun refused = run_tool("repair " + path);
    EXPECT_EQ(refused.exit_code, 1) << refused.output;
    EXPECT_NE(refused.output.find("1 user, temporary lock set"), std::string::npos)
        << refused.output;
    EXPECT_EQ(file_bytes(path), damaged) << "a refusal writes nothing";
    EXPECT_EQ(run_tool("check " + path).exit_code, 1);

    blast_file(path);
    ToolRun repaired = run_tool("repair " + path);
    EXPECT_EQ(repaired.exit_code, 0) << repaired.output;
    EXPECT_NE(repaired.output.find("records: 9 counted, 9 kept"), std::string::npos)
        << repaired.output;
    ToolRun check = run_tool("check " + path);
    EXPECT_EQ(check.exit_code, 0) << check.output;

    put_file_bytes(path, damaged);
    ToolRun forced = run_tool("repair --force " + path);
    EXPECT_EQ(forced.exit_code, 0) << forced.output;
    EXPECT_EQ(file_bytes(path)[HDR_LOCK_BYTE], 0x01) << "the user stays counted for Blast";
}

TEST(RepairTool, WrongUsageAndMissingFiles) {
    std::string missing = scratch_path("missing.rel");
    const std::string cases[] = {"repair", "repair a.rel b.rel", "repair --force",
                                 "repair --all x.rel", "repair " + missing};
    for (const std::string& arguments : cases) {
        EXPECT_EQ(run_tool(arguments).exit_code, 2) << arguments;
    }
}

}  // namespace
