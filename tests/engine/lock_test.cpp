// The sharing protocol of engine/lock.h, with real processes: writers exclude
// each other, waits are bounded and fair, a dead holder is told at once, and
// live users are known whatever the count in lock_byte says.
#include "engine/lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/relation.h"
#include "relation_fixture.h"
#include "tests/support/open_relation_of.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds SHORT_LIMIT{300};

// Shortens the lock wait limit for one test, so that waits that must run out
// do so quickly; the protocol is the same at any limit.
class ShortWaits {
  public:
    explicit ShortWaits(milliseconds limit = SHORT_LIMIT) { set_lock_wait_limit(limit); }
    ~ShortWaits() { set_lock_wait_limit(LOCK_WAIT_LIMIT); }
};

std::string one_index_relation(const std::string& leaf, std::uint8_t lock_byte = 0) {
    std::string path = scratch_path(leaf);
    put_file_bytes(path, relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}}, lock_byte));
    return path;
}

// A child process that runs `hold` on its own handle of `path`, tells the
// parent through a pipe, and then does `then` (wait to be killed, stop itself...).
class Holder {
  public:
    Holder(const std::string& path, std::function<bool(Relation*)> hold,
           std::function<void()> then) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            Relation* relation = rel_open(path.c_str());
            char answer = relation != nullptr && hold(relation) ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) _exit(3);
            then();
            _exit(0);
        }
        close(ready[1]);
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        held_ = answer == 'y';
    }
    ~Holder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool held() const { return held_; }
    pid_t pid() const { return pid_; }
    // Ends the child at once, whatever it holds.
    void kill_now() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = -1;
    bool held_ = false;
};

bool take_writer_hold(Relation* relation) {
    return temp_lock_acquire(state_of(relation), true) == 0;
}
bool take_reader_hold(Relation* relation) {
    return rel_begin_read(relation) == 0;
}
void wait_to_be_killed() {
    for (;;) pause();
}
void stop_here() {
    raise(SIGSTOP);
    wait_to_be_killed();
}

// What one engine call answers, and how long it took.
struct Outcome {
    int status;
    Clock::duration took;
};

template <typename Call>
Outcome timed(Call call) {
    auto start = Clock::now();
    int status = call();
    return {status, Clock::now() - start};
}

TEST(TempLock, TakeReleaseAndWaitOnOneFile) {
    ShortWaits short_waits;
    std::string path = one_index_relation("temp_lock", 0x01);
    Relation* writer = rel_open(path.c_str());
    Relation* other = rel_open(path.c_str());
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(file_byte(path, 1), 0x03);
    EXPECT_EQ(temp_lock_acquire(state_of(writer), true), 0);
    EXPECT_EQ(file_byte(path, 1), 0x43);
    EXPECT_EQ(temp_lock_acquire(state_of(other), false), 1)
        << "another handle waits through the limit";
    std::int32_t value = 0;
    EXPECT_EQ(rel_select(other, 0, &value, SEL_FIRST, nullptr), RS_TEMP_LOCKED);
    EXPECT_EQ(rel_add(other, &value), -1);
    EXPECT_EQ(rel_status, RS_TEMP_LOCKED);
    EXPECT_EQ(temp_lock_release(state_of(writer)), 0);
    EXPECT_EQ(file_byte(path, 1), 0x03);
    EXPECT_EQ(temp_lock_acquire(state_of(other), false), 0) << "waiting does not take";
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
    std::string path = one_index_relation("temp_lock_processes");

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
            // Each process opens the file itself: the OS locks belong to its open.
            Relation* relation = rel_open(path.c_str());
            if (relation == nullptr) _exit(2);
            for (int round = 0; round < ROUNDS; ++round) {
                int taken = temp_lock_acquire(state_of(relation), true);
                if (taken == 1) {
                    ++shared->timeouts;
                    continue;
                }
                if (taken != 0) _exit(3);
                if (shared->holders.fetch_add(1) != 0) ++shared->overlaps;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                shared->holders.fetch_sub(1);
                if (temp_lock_release(state_of(relation)) != 0) _exit(4);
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
    EXPECT_EQ(shared->timeouts.load(), 0) << "rounds that found the lock held throughout";
    EXPECT_EQ(file_byte(path, 1), 0x00) << "no user or lock left behind";
    munmap(memory, sizeof(Shared));
}

// A live writer: every other open, select and add waits the whole limit and
// then fails with RS_TEMP_LOCKED, leaving the user count as it was.
TEST(TempLock, ALiveWriterIsWaitedForUpToTheLimit) {
    ShortWaits short_waits;
    std::string path = one_index_relation("live_writer");
    Relation* mine = rel_open(path.c_str());
    ASSERT_NE(mine, nullptr);
    Holder writer(path, take_writer_hold, wait_to_be_killed);
    ASSERT_TRUE(writer.held());
    const std::uint8_t before = file_byte(path, 1);
    EXPECT_EQ(before & LK_TEMP, LK_TEMP);

    std::int32_t value = 7;
    Outcome outcomes[] = {
        timed([&] { return rel_open(path.c_str()) == nullptr ? rel_status : RS_OK; }),
        timed([&] { return rel_select(mine, 0, &value, SEL_FIRST, nullptr); }),
        timed([&] { return rel_add(mine, &value) == 0 ? RS_OK : rel_status; }),
    };
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.status, RS_TEMP_LOCKED);
        EXPECT_GE(outcome.took, SHORT_LIMIT) << "waited the whole limit";
        EXPECT_LT(outcome.took, SHORT_LIMIT + milliseconds(2000)) << "and no longer";
    }
    EXPECT_EQ(file_byte(path, 1), before) << "the count is unchanged";
    rel_close(mine);
}

// LK_TEMP without a live writer, left in the file or by a writer killed
// while it held it: the next open, select, add or delete is told at once.
TEST(TempLock, ADeadHolderIsToldAtOnce) {
    ShortWaits short_waits(milliseconds(3000));
    struct Case {
        const char* what;
        std::function<void(const std::string&, std::unique_ptr<Holder>&)> leave;
    };
    Case cases[] = {
        {"left in the file by an older program",
         [](const std::string& path, std::unique_ptr<Holder>&) {
             poke_byte(path, 1, file_byte(path, 1) | LK_TEMP);
         }},
        {"a writer killed while it held it",
         [](const std::string& path, std::unique_ptr<Holder>& holder) {
             holder = std::make_unique<Holder>(path, take_writer_hold, wait_to_be_killed);
             ASSERT_TRUE(holder->held());
             holder->kill_now();
         }},
    };
    for (const Case& dead : cases) {
        SCOPED_TRACE(dead.what);
        std::string path = one_index_relation("dead_holder");
        Relation* mine = rel_open(path.c_str());
        ASSERT_NE(mine, nullptr);
        std::int32_t value = 3;
        ASSERT_EQ(rel_add(mine, &value), 0);
        std::unique_ptr<Holder> holder;
        dead.leave(path, holder);
        const std::uint8_t left = file_byte(path, 1);
        ASSERT_EQ(left & LK_TEMP, LK_TEMP);

        Outcome outcomes[] = {
            timed([&] { return rel_open(path.c_str()) == nullptr ? rel_status : RS_OK; }),
            timed([&] { return rel_select(mine, 0, &value, SEL_FIRST, nullptr); }),
            timed([&] { return rel_add(mine, &value) == 0 ? RS_OK : rel_status; }),
            timed([&] { return rel_delete(mine, 0) == 0 ? RS_OK : rel_status; }),
        };
        for (const Outcome& outcome : outcomes) {
            EXPECT_EQ(outcome.status, RS_TEMP_ABANDONED);
            EXPECT_LT(outcome.took, milliseconds(1000)) << "without waiting for the limit";
        }
        EXPECT_EQ(file_byte(path, 1), left) << "nothing written";
        EXPECT_STREQ(rel_status_text(RS_TEMP_ABANDONED),
                     "Temporary lock left by a program that ended: blast the catalogue, then "
                     "repair it");
        rel_close(mine);
    }
}

// A process stopped (SIGSTOP, a debugger) while it holds a lock never makes
// the others wait for ever: a stopped reader keeps writers out for the limit
// only, and other readers go on; a stopped writer keeps everyone out for the
// limit only.
TEST(TempLock, AStoppedHolderBlocksOthersForTheLimitOnly) {
    ShortWaits short_waits;
    std::string path = one_index_relation("stopped_holder");
    Relation* mine = rel_open(path.c_str());
    ASSERT_NE(mine, nullptr);
    std::int32_t value = 5;
    ASSERT_EQ(rel_add(mine, &value), 0);
    {
        Holder reader(path, take_reader_hold, stop_here);
        ASSERT_TRUE(reader.held());
        Outcome add = timed([&] { return rel_add(mine, &value) == 0 ? RS_OK : rel_status; });
        EXPECT_EQ(add.status, RS_TEMP_LOCKED);
        EXPECT_LT(add.took, SHORT_LIMIT + milliseconds(2000));
        EXPECT_EQ(rel_select(mine, 0, &value, SEL_FIRST, nullptr), RS_OK)
            << "readers share with a stopped reader";
        EXPECT_EQ(file_byte(path, 1) & LK_TEMP, 0) << "the writer that gave up took LK_TEMP back";
    }
    {
        Holder writer(path, take_writer_hold, stop_here);
        ASSERT_TRUE(writer.held());
        Outcome select = timed([&] { return rel_select(mine, 0, &value, SEL_FIRST, nullptr); });
        EXPECT_EQ(select.status, RS_TEMP_LOCKED);
        EXPECT_GE(select.took, SHORT_LIMIT);
        EXPECT_LT(select.took, SHORT_LIMIT + milliseconds(2000));
    }
    rel_close(mine);
}

// A writer that adds back to back does not keep a waiting reader out: the
// reader's turn comes between two of its changes.
TEST(TempLock, ReadersGetInBetweenAWritersChanges) {
    ShortWaits short_waits(milliseconds(1000));
    std::string path = one_index_relation("fair_waits");
    Holder writer(
        path, [](Relation*) { return true; },
        [&path] {
            Relation* relation = rel_open(path.c_str());
            auto stop = Clock::now() + milliseconds(2500);
            for (std::int32_t key = 0; Clock::now() < stop; ++key) rel_add(relation, &key);
            rel_close(relation);
        });
    ASSERT_TRUE(writer.held());
    std::this_thread::sleep_for(milliseconds(100));
    Relation* mine = rel_open(path.c_str());
    ASSERT_NE(mine, nullptr) << rel_message;
    int refused = 0;
    std::int32_t value = 0;
    auto stop = Clock::now() + milliseconds(1500);
    int reads = 0;
    for (; Clock::now() < stop; ++reads) {
        if (rel_select(mine, 0, &value, SEL_LAST, nullptr) != RS_OK) ++refused;
    }
    EXPECT_GT(reads, 10);
    EXPECT_EQ(refused, 0) << "reads that waited the whole limit in " << reads;
    rel_close(mine);
}

// Live users are the handles open in running programs, told apart from a
// count that crashes left behind.
TEST(LiveUsers, AreTheOpenHandlesOfRunningProcesses) {
    std::string path = one_index_relation("live_users", 0x05);  // five users a crash left
    HFILE probe = file_open(path.c_str(), OF_READ);
    ASSERT_NE(probe, HFILE_ERROR);
    EXPECT_EQ(rel_live_users(probe), 0) << "a stale count is not a live user";
    Relation* first = rel_open(path.c_str());
    Relation* second = rel_open(path.c_str());
    Holder other(
        path, [](Relation*) { return true; }, wait_to_be_killed);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(rel_live_users(probe), 3);
    other.kill_now();
    EXPECT_EQ(rel_live_users(probe), 2) << "a killed process holds nothing";
    rel_close(first);
    EXPECT_EQ(rel_live_users(probe), 1);
    rel_close(second);
    EXPECT_EQ(rel_live_users(probe), 0);
    EXPECT_EQ(file_byte(path, 1) & LK_USERS, 6) << "the count keeps what the killed one left";
    file_close(probe);
}

}  // namespace
