// albumry-tool create and blast: the same file work as the Create and Blast
// dialogs, with an existing file replaced only on request.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/schema_image.h"
#include "tests/support/scratch_files.h"
#include "tests/support/tool_run.h"

namespace {

// Standard error is dropped, so output holds only what the tool prints on standard output.
ToolRun albumry_tool(const std::string& arguments) {
    return run_albumry_tool(arguments, ToolErrors::discard);
}

// Like scratch_path but with its own prefix; the process id keeps concurrent runs apart, and any
// leftover file of that name is removed first.
std::string scratch_file(const std::string& leaf) {
    const std::string path =
        ::testing::TempDir() + "albumry_create_blast_" + std::to_string(::getpid()) + "_" + leaf;
    std::remove(path.c_str());
    return path;
}

// The bytes create is expected to write, copied into a vector so they compare directly with
// file_bytes.
const std::vector<std::uint8_t> IMAGE(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());

TEST(CreateBlastTool, CreateWritesTheImageAndReplacesAFileOnlyWhenForced) {
    const std::string path = scratch_file("albums.rel");
    EXPECT_EQ(albumry_tool("create '" + path + "'").exit_code, 0);
    EXPECT_EQ(file_bytes(path), IMAGE);

    const std::vector<std::uint8_t> precious(300, 'x');
    put_file_bytes(path, precious);
    // Without --force an existing file gives exit code 2, and its 300 bytes must still be there
    // unchanged.
    EXPECT_EQ(albumry_tool("create '" + path + "'").exit_code, 2);
    EXPECT_EQ(file_bytes(path), precious);
    EXPECT_EQ(albumry_tool("create '" + path + "' --force").exit_code, 0);
    EXPECT_EQ(file_bytes(path), IMAGE);
    std::remove(path.c_str());
}

TEST(CreateBlastTool, BlastPrintsTheReportAndLeavesOtherFilesAlone) {
    const std::string path = scratch_file("stale.rel");
    std::vector<std::uint8_t> bytes = IMAGE;
    // Byte 1 is set so that blast has users and a lock to report; after a successful blast only
    // that byte differs, and it is back to 0.
    bytes[1] = 0x45;
    put_file_bytes(path, bytes);
    const ToolRun blast = albumry_tool("blast '" + path + "'");
    EXPECT_EQ(blast.exit_code, 0);
    const std::string name = "'" + path + "'";
    EXPECT_EQ(blast.output,
              name + " had 5 users\n and a temporary lock\n" + name + " blasted successfully.\n");
    bytes[1] = 0x00;
    EXPECT_EQ(file_bytes(path), bytes);

    const std::string lisp = "(defun albums (shelf)\n  (length shelf))\n";
    for (const std::string& content : {std::string("hello"), lisp}) {
        const std::vector<std::uint8_t> text(content.begin(), content.end());
        put_file_bytes(path, text);
        // Errors are merged here so the refusal message can be searched; files holding plain text
        // must be left byte for byte.
        const ToolRun refused = run_albumry_tool("blast '" + path + "'", ToolErrors::merge);
        EXPECT_EQ(refused.exit_code, 1) << content;
        EXPECT_NE(refused.output.find("is not a catalogue"), std::string::npos) << refused.output;
        EXPECT_EQ(file_bytes(path), text) << content;
    }
    std::remove(path.c_str());
}

}  // namespace
