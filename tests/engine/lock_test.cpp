#include "engine/lock.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/relation.h"
#include "relation_fixture.h"

namespace {

TEST(TempLock, TakeReleaseAndWaitOnOneFile) {
    std::string path = temp_path("temp_lock");
    write_file(path, relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}}, 0x01));
    Relation* writer = rel_open(path.c_str());
    Relation* other = rel_open(path.c_str());
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(file_byte(path, 1), 0x03);
    EXPECT_EQ(temp_lock_acquire(*writer, true), 0);
    EXPECT_EQ(file_byte(path, 1), 0x43);
    EXPECT_EQ(temp_lock_acquire(*other, false), 1) << "another handle waits through the polls";
    std::int32_t value = 0;
    EXPECT_EQ(rel_select(other, 0, &value, SEL_FIRST, nullptr), RS_TEMP_LOCKED);
    EXPECT_EQ(rel_add(other, &value), -1);
    EXPECT_EQ(rel_status, RS_TEMP_LOCKED);
    EXPECT_EQ(temp_lock_release(*writer), 0);
    EXPECT_EQ(file_byte(path, 1), 0x03);
    EXPECT_EQ(temp_lock_acquire(*other, false), 0) << "waiting does not take";
    EXPECT_EQ(file_byte(path, 1), 0x03);
    rel_close(other);
    rel_close(writer);
    EXPECT_EQ(file_byte(path, 1), 0x01);
}

// Several processes take and release the temporary lock many times; each
// checks, through a counter in shared memory, that nobody else holds it.
TEST(TempLock, ExcludesOtherProcesses) {
    constexpr int PROCESSES = 4;
    constexpr int ROUNDS = 150;
    std::string path = temp_path("temp_lock_processes");
    write_file(path, relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}}));

    struct Shared {
        std::atomic<int> holders;
        std::atomic<int> overlaps;
        std::atomic<int> timeouts;
    };
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared{};

    pid_t children[PROCESSES];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each process opens the file itself: the region lock belongs to its open.
            Relation* relation = rel_open(path.c_str());
            if (relation == nullptr) _exit(2);
            for (int round = 0; round < ROUNDS; ++round) {
                int taken = temp_lock_acquire(*relation, true);
                if (taken == 1) {
                    ++shared->timeouts;
                    continue;
                }
                if (taken != 0) _exit(3);
                if (shared->holders.fetch_add(1) != 0) ++shared->overlaps;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                shared->holders.fetch_sub(1);
                if (temp_lock_release(*relation) != 0) _exit(4);
            }
            rel_close(relation);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    EXPECT_EQ(shared->overlaps.load(), 0) << "two processes held the temporary lock at once";
    EXPECT_LT(shared->timeouts.load(), PROCESSES * ROUNDS / 10)
        << "rounds that found the lock held throughout";
    EXPECT_EQ(file_byte(path, 1), 0x00) << "no user or lock left behind";
    munmap(memory, sizeof(Shared));
}

}  // namespace
