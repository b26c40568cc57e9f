// albumry-tool repair as a user runs it after a crash: check, repair, check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "catalogue_fixture.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "tests/support/tool_run.h"

namespace {

ToolRun run_tool(const std::string& arguments) {
    return run_albumry_tool(arguments, ToolErrors::merge);
}

// A writer that died holding the temporary lock: check names the way out,
// repair takes the lock over and rebuilds. A program that has the catalogue
// open keeps repair out unless forced.
TEST(RepairTool, RepairsWhatADeadWriterLeftAndRefusesAFileInUseUnlessForced) {
    std::string path = scratch_path("tool.rel");
    make_catalogue(path);
    std::mt19937 random(77);
    add_albums(path, 9, "album ", random);
    std::vector<unsigned char> damaged = file_bytes(path);
    put_u32(&damaged[HDR_ROOTS + 4], 0);
    damaged[HDR_LOCK_BYTE] = 0x41;  // a writer died holding the temporary lock
    put_file_bytes(path, damaged);

    ToolRun check = run_tool("check " + path);
    EXPECT_EQ(check.exit_code, 1);
    EXPECT_NE(check.output.find("note: Temporary lock left by a program that ended"),
              std::string::npos)
        << check.output;

    Relation* open_here = rel_open(path.c_str());
    EXPECT_EQ(open_here, nullptr) << "the dead writer's lock keeps opens out";
    EXPECT_EQ(rel_status, RS_TEMP_ABANDONED);
    ToolRun repaired = run_tool("repair " + path);
    EXPECT_EQ(repaired.exit_code, 0) << repaired.output;
    EXPECT_NE(repaired.output.find("records: 9 counted, 9 kept"), std::string::npos)
        << repaired.output;
    EXPECT_EQ(file_bytes(path)[HDR_LOCK_BYTE], 0x01) << "LK_TEMP cleared, the user stays for Blast";
    EXPECT_EQ(run_tool("check " + path).exit_code, 0);

    open_here = rel_open(path.c_str());
    ASSERT_NE(open_here, nullptr) << rel_message;
    std::vector<unsigned char> in_use = file_bytes(path);
    put_u32(&in_use[HDR_ROOTS], 0);
    put_file_bytes(path, in_use);
    ToolRun refused = run_tool("repair " + path);
    EXPECT_EQ(refused.exit_code, 1) << refused.output;
    EXPECT_NE(refused.output.find("is in use: open 1 time in running programs"), std::string::npos)
        << refused.output;
    EXPECT_EQ(file_bytes(path), in_use) << "a refusal writes nothing";
    ToolRun forced = run_tool("repair --force " + path);
    EXPECT_EQ(forced.exit_code, 0) << forced.output;
    rel_close(open_here);
    EXPECT_EQ(run_tool("check " + path).exit_code, 0);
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
