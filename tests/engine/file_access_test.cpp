/*
 * Tests the platform file layer on scratch files: positioned reads and writes, open modes,
 * replacing a file through a scratch copy, file identity by device and inode, mappings that route
 * calls through a FileAccess, region locks with deadlines, and a mapping that outlives truncation
 * by another process. Each test makes its own files under scratch_path and removes them before it
 * ends. A FileMapping is filled by file_map_refresh from an open handle and a FileAccess, takes
 * that same handle on every read and write, and is freed by file_map_release before the handle is
 * closed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/file/file_map.h"
#include "tests/support/hooked_file_access.h"
#include "tests/support/scratch_files.h"

namespace {

TEST(FileAccess, WritesAndReadsAtOffsetsAndReportsShortReads) {
    std::string path = scratch_path("rw");
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // Writing four bytes at offset 4 of an empty file leaves a four-byte gap in front, so the
    // length checked below is 4 + 4 = 8.
    EXPECT_EQ(file_write_at(file, 4, "abcd", 4), 4);
    char buffer[8] = {};
    // Only bytes 4..7 exist, so asking for 8 from offset 4 returns 4 rather than failing.
    EXPECT_EQ(file_read_at(file, 4, buffer, 8), 4) << "a read past the end comes back short";
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(file_length(file), 8);
    EXPECT_EQ(file_close(file), 0);
    std::remove(path.c_str());
}

TEST(FileAccess, OpenModes) {
    std::string path = scratch_path("modes");
    std::remove(path.c_str());
    // OF_EXIST is a probe: it gives HFILE_ERROR for a missing file and 0, not a handle, for an
    // existing one.
    EXPECT_EQ(file_open(path.c_str(), OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(file_open(path.c_str(), OF_READWRITE), HFILE_ERROR) << "no create without OF_CREATE";
    HFILE created = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_EQ(file_write_at(created, 0, "xyz", 3), 3);
    file_close(created);
    EXPECT_EQ(file_open(path.c_str(), OF_EXIST), 0);
    if (geteuid() != 0) {  // root reads every file: the case cannot arise
        // With write permission only, the probe still answers 0, so it tests existence and not
        // readability; the mode is restored so the OF_READ open below succeeds.
        chmod(path.c_str(), S_IWUSR);
        EXPECT_EQ(file_open(path.c_str(), OF_EXIST), 0) << "a file this user cannot read exists";
        chmod(path.c_str(), S_IRUSR | S_IWUSR);
    }

    HFILE reader = file_open(path.c_str(), OF_READ);
    ASSERT_NE(reader, HFILE_ERROR);
    // The refusal is the status -1, not a short count of 0.
    EXPECT_EQ(file_write_at(reader, 0, "q", 1), -1) << "a read-only handle refuses writes";
    file_close(reader);

    HFILE emptied = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    EXPECT_EQ(file_length(emptied), 0) << "OF_CREATE empties an existing file";
    file_close(emptied);
    EXPECT_EQ(file_open(::testing::TempDir().c_str(), OF_READ), HFILE_ERROR) << "a directory";
    // A FIFO is refused at once, for reading and for writing, instead of waiting for a peer.
    const std::string fifo = scratch_path("fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Each mode, including the creating one that would otherwise empty an existing file, must give
    // HFILE_ERROR on the FIFO.
    for (unsigned fifo_mode : {OF_READ, OF_READWRITE, OF_CREATE | OF_WRITE}) {
        EXPECT_EQ(file_open(fifo.c_str(), fifo_mode), HFILE_ERROR) << "mode " << fifo_mode;
    }
    std::remove(fifo.c_str());
    EXPECT_EQ(file_open("", OF_READ), HFILE_ERROR);
    std::remove(path.c_str());
}

TEST(FileAccess, AReplacementTakesThePlaceOfTheFileOnlyWhenComplete) {
    const std::string path = scratch_path("replaced");
    std::remove(path.c_str());
    auto content = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The complete pass must run first: it creates the file with "new", and the abandoned pass
    // writing "cut" is then checked against that content.
    for (bool complete : {true, false}) {
        FileReplacement replacement;
        HFILE file = file_open_replacement(path.c_str(), replacement);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(file_write_at(file, 0, complete ? "new" : "cut", 3), 3);
        EXPECT_EQ(file_finish_replacement(file, replacement, complete), 0);
        EXPECT_EQ(content(), "new") << "an unfinished replacement leaves the file as it was";
        // After finishing, complete or not, no scratch name is left behind.
        EXPECT_TRUE(replacement.scratch.empty());
    }
    // Through a link, the file it leads to is replaced and the link stays.
    const std::string link = scratch_path("replaced-link");
    std::remove(link.c_str());
    std::filesystem::create_symlink(path, link);
    FileReplacement through_link;
    // The path given is the link; the check below shows the link is still a link and its target
    // holds the new bytes.
    HFILE linked = file_open_replacement(link.c_str(), through_link);
    ASSERT_NE(linked, HFILE_ERROR);
    EXPECT_EQ(file_write_at(linked, 0, "via", 3), 3);
    EXPECT_EQ(file_finish_replacement(linked, through_link, true), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(content(), "via");
    std::remove(link.c_str());

    // A device is written in place, never replaced by a file of its name.
    FileReplacement device;
    HFILE null_device = file_open_replacement("/dev/null", device);
    ASSERT_NE(null_device, HFILE_ERROR);
    // For a character device no scratch file is made, and finishing leaves /dev/null a character
    // device rather than a regular file.
    EXPECT_TRUE(device.scratch.empty());
    EXPECT_EQ(file_finish_replacement(null_device, device, true), 0);
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // A path whose directory does not exist cannot be replaced.
    EXPECT_EQ(file_open_replacement((scratch_path("missing") + "/x").c_str(), device), HFILE_ERROR);
    std::remove(path.c_str());
}

TEST(FileAccess, TheSameFileIsTheSameDeviceAndInodeWhateverItsName) {
    namespace fs = std::filesystem;
    const fs::path dir = scratch_path("same");
    fs::remove_all(dir);
    fs::create_directory(dir);
    const fs::path path = dir / "albums.rel";
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(file_write_at(file, 0, "(", 1), 1);
    fs::create_hard_link(path, dir / "hard.rla");
    fs::create_symlink(path, dir / "soft.rla");
    fs::copy_file(path, dir / "copy.rel");
    // ALBUMS.REL is a copy, a separate inode, so a name differing only in case is expected to be
    // another file.
    fs::copy_file(path, dir / "ALBUMS.REL");

    struct Case {
        fs::path name;
        bool same;
    };
    // Only names that reach the open file's inode match: the dotted path, the hard link and the
    // symbolic link; copies, a missing name and the directory do not.
    const Case cases[] = {
        {path, true},
        {dir / "." / "albums.rel", true},
        {dir / "hard.rla", true},
        {dir / "soft.rla", true},
        {dir / "ALBUMS.REL", false},
        {dir / "copy.rel", false},
        {dir / "missing.rla", false},
        {dir, false},
    };
    for (const Case& c : cases) EXPECT_EQ(file_is_same(file, c.name.c_str()), c.same) << c.name;
    file_close(file);
    fs::remove_all(dir);
}

// A wrapper that watches mapped calls is asked about every read and write,
// those the mapping serves from memory as well as those the system makes,
// and what it fails or cuts short is failed or cut short on either path.
TEST(FileAccess, AWatchingAccessFailsOrCutsMappedAndSystemCalls) {
    std::string path = scratch_path("faults");
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(file_write_at(file, 0, "abcdef", 6), 6);
    std::vector<FileCall> asked;
    // The hook records each call it is asked about, cuts every write to half its count and fails
    // every read with -1.
    HookedFileAccess access([&asked](FileCall call, std::size_t count) -> long {
        asked.push_back(call);
        return call == FileCall::write ? static_cast<long>(count / 2) : -1;
    });
    FileMapping mapping;
    // The refresh returns the file's length, the six bytes written above.
    ASSERT_EQ(file_map_refresh(mapping, access, file), 6);
    EXPECT_FALSE(file_map_in_place(mapping)) << "no access made behind the wrapper's back";

    char buffer[8] = {};
    // The read would be served from memory, yet the hook is still asked and its -1 is what comes
    // back.
    EXPECT_EQ(file_map_read(mapping, file, 0, buffer, 6), -1) << "served from memory";
    // The six-byte write is cut to 3, so only "ABC" lands, as the later read of "ABCdefg"
    // confirms.
    EXPECT_EQ(file_map_write(mapping, file, 0, "ABCDEF", 6), 3);
    // Offset 6 is past the mapped six bytes; the hook cuts the two-byte write to 1, so only 'g' is
    // added and the file becomes 7 bytes.
    EXPECT_EQ(file_map_write(mapping, file, 6, "gh", 2), 1) << "growing: through the system";
    EXPECT_EQ(asked, (std::vector<FileCall>{FileCall::read, FileCall::write, FileCall::write}));

    // After stop the hook no longer intervenes, so the seven-byte read returns the real bytes.
    access.stop();
    EXPECT_EQ(file_map_read(mapping, file, 0, buffer, 7), 7);
    EXPECT_EQ(std::string(buffer, 7), "ABCdefg");
    file_map_release(mapping);

    FileMapping plain;
    ASSERT_EQ(file_map_refresh(plain, system_file_access(), file), 7);
    EXPECT_TRUE(file_map_in_place(plain)) << "the system's access leaves mapped calls inline";
    file_map_release(plain);
    file_close(file);
    std::remove(path.c_str());
}

// Region locks: shared with shared, exclusive against all, a wait that ends
// at its deadline, and a count of the one-byte locks others hold.
TEST(FileAccess, RegionLocksWaitUntilTheirDeadlineAndAreCounted) {
    using namespace std::chrono;
    std::string path = scratch_path("locks");
    HFILE first = file_open(path.c_str(), OF_CREATE | OF_READWRITE);
    HFILE second = file_open(path.c_str(), OF_READWRITE);
    HFILE reader = file_open(path.c_str(), OF_READ);
    ASSERT_NE(first, HFILE_ERROR);
    ASSERT_NE(second, HFILE_ERROR);
    // Locks this far out cover no data; each section also offsets its own bytes so their locks do
    // not overlap.
    constexpr std::uint64_t FAR = std::uint64_t{1} << 62;  // far beyond the file's end

    EXPECT_EQ(file_try_lock(first, FAR, 1, LockKind::shared), 0);
    EXPECT_EQ(file_try_lock(reader, FAR, 1, LockKind::shared), 0) << "shared with shared";
    // file_try_lock never waits: against the two shared locks it fails at once with EAGAIN.
    EXPECT_EQ(file_try_lock(second, FAR, 1, LockKind::exclusive), -1);
    EXPECT_EQ(errno, EAGAIN);
    auto start = steady_clock::now();
    // With a deadline, the call keeps waiting and returns -1 with EAGAIN only once 200 ms have
    // passed, which the next check measures.
    EXPECT_EQ(file_lock(second, FAR, 1, LockKind::exclusive, start + milliseconds(200)), -1);
    EXPECT_EQ(errno, EAGAIN) << "still held at the deadline";
    EXPECT_GE(steady_clock::now() - start, milliseconds(200));

    // Released while the other waits: the wait ends with the lock.
    std::thread release([&] {
        std::this_thread::sleep_for(milliseconds(100));
        file_unlock(first, FAR, 1);
        file_unlock(reader, FAR, 1);
    });
    EXPECT_EQ(file_lock(second, FAR, 1, LockKind::exclusive, steady_clock::now() + seconds(5)), 0);
    release.join();
    // A deadline of now makes this a single attempt; the refusal comes from the read-only handle,
    // since an exclusive POSIX lock needs a descriptor open for writing.
    EXPECT_EQ(file_lock(reader, FAR + 1, 1, LockKind::exclusive, steady_clock::now()), -1)
        << "no exclusive lock through a handle opened for reading";

    // first locks three single bytes, at FAR + 103, FAR + 104 and FAR + 109, all inside the
    // 16-byte window counted below.
    for (std::uint64_t byte : {3u, 4u, 9u}) {
        EXPECT_EQ(file_try_lock(first, FAR + 100 + byte, 1, LockKind::exclusive), 0);
    }
    EXPECT_EQ(file_count_locks(reader, FAR + 100, 16), 3) << "the three bytes first holds";
    EXPECT_EQ(file_count_locks(first, FAR + 100, 16), 0) << "a handle's own locks do not count";
    // The exclusive byte at FAR, taken by second while waiting above, is still held.
    EXPECT_EQ(file_count_locks(reader, FAR, 1), 1) << "second's";
    file_close(second);
    // Closing a descriptor drops its POSIX locks, so the count falls to 0.
    EXPECT_EQ(file_count_locks(reader, FAR, 1), 0) << "a closed handle holds nothing";
    file_close(first);
    file_close(reader);
    std::remove(path.c_str());
}

// A file cut short under its mapping by another program: reading the lost
// bytes gives zeros and marks the mapping broken, never a SIGBUS; the next
// refresh maps the file as it is now.
TEST(FileAccess, AFileCutShortUnderItsMappingBreaksTheMappingNotTheProcess) {
    std::string path = scratch_path("cut_short");
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // Three pages of 'x', so that truncating to one page removes whole pages from under the
    // mapping.
    std::string content(3 * 4096, 'x');
    ASSERT_EQ(file_write_at(file, 0, content.data(), content.size()), 3 * 4096);
    FileMapping mapping;
    ASSERT_EQ(file_map_refresh(mapping, system_file_access(), file), 3 * 4096);
    // When the file cannot be mapped, reads go through the system and the truncation case does not
    // arise.
    if (mapping.base == nullptr) GTEST_SKIP() << "the file is not mapped here: " << path;
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);

    char byte = 0;
    // Offset 2 * 4096 + 5 lies in the third page, lost by the truncation; the read still counts
    // one byte.
    EXPECT_EQ(file_map_read(mapping, file, 2 * 4096 + 5, &byte, 1), 1);
    EXPECT_EQ(byte, 0) << "the lost page reads as zeros";
    EXPECT_TRUE(file_map_broken(mapping));
    // The write reports one byte though it reaches no file, so the caller goes on.
    EXPECT_EQ(file_map_write(mapping, file, 2 * 4096, "y", 1), 1) << "a write is lost, not fatal";

    // The refresh maps the file at its new length of one page and clears the broken mark.
    EXPECT_EQ(file_map_refresh(mapping, system_file_access(), file), 4096);
    EXPECT_FALSE(file_map_broken(mapping));
    EXPECT_EQ(file_map_read(mapping, file, 100, &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    file_map_release(mapping);
    file_close(file);
    std::remove(path.c_str());
}

}  // namespace
