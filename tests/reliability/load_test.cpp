// Concurrent load: six processes run random adds, updates, deletes and
// selects on one catalogue at once. Each process changes only the albums it
// added itself, so it knows exactly what it must find afterwards; refusals
// (RS_TEMP_LOCKED) are counted and must cost nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/format.h"
#include "engine/relation.h"

namespace {

// Each of the six children writes its own report file, named after the catalogue path with
// ".report" and the process number.
constexpr int PROCESSES = 6;
// A refused operation still uses up one of these steps, because run() advances step_ whether the
// operation succeeded or was refused.
constexpr int OPERATIONS = 1000;
// fail() and find_own() print SEED + process in their message, so a failing process's random draws
// can be replayed.
constexpr unsigned SEED = 6100;  // process p draws from SEED + p

// What a process reports to the test: its tally, the first failure, and the
// albums it holds at the end (written behind the summary).
struct Summary {
    // Summary has a fixed size and no pointers, so run_child writes it raw with fwrite and the
    // parent reads it back with one fread.
    long adds = 0;
    long updates = 0;
    long deletes = 0;
    long selects = 0;
    long refusals = 0;
    double longest_ms = 0;  // the longest single operation, waits included
    // An empty string means no failure; run_child exits 0 only in that case.
    char failure[240] = {};
    // Filled in by run_child, not by Worker. It tells the parent how many AlbumRecords follow the
    // summary in the report.
    int albums = 0;
};

class Worker {
  public:
    Worker(const std::string& path, int process)
        : path_(path), process_(process), random_(SEED + process) {}

    // Runs the operations; false with summary().failure set on the first
    // outcome that is neither success nor a refusal.
    bool run() {
        // Opening is retried up to 50 times while rel_open is refused with RS_TEMP_LOCKED. Any
        // other status stops at once, because refused() then records the failure and returns
        // false.
        for (int attempt = 0; attempt < 50 && relation_ == nullptr; ++attempt) {
            relation_ = rel_open(path_.c_str());
            if (relation_ == nullptr && !refused(-1, "rel_open", rel_status)) return false;
        }
        // Reached after 50 refusals in a row; the last rel_status is reported.
        if (relation_ == nullptr) return fail(-1, "rel_open", rel_status);
        for (step_ = 0; step_ < OPERATIONS; ++step_) {
            // With choice in 0..99 the split is 35% add, 20% update, 15% remove and 30% browse. An
            // empty own_ forces an add, since find_own takes a position modulo own_.size().
            int choice = static_cast<int>(random_() % 100);
            // The timing covers refused attempts as well as completed ones.
            auto start = std::chrono::steady_clock::now();
            bool done = own_.empty() || choice < 35 ? add()
                        : choice < 55               ? update()
                        : choice < 70               ? remove()
                                                    : browse();
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            summary_.longest_ms = std::max(summary_.longest_ms, took.count());
            // Only a real failure ends the run. A refusal returns true, and its step is not
            // retried.
            if (!done) return false;
        }
        if (rel_close(relation_) != 0) return fail(step_, "rel_close", rel_status);
        return true;
    }

    const Summary& summary() const { return summary_; }
    const std::vector<AlbumRecord>& albums() const { return own_; }

  private:
    // Always returns false, so callers can return its result directly.
    bool fail(int step, const char* what, int status) {
        std::snprintf(summary_.failure, sizeof summary_.failure,
                      "process %d (seed %u), step %d: %s gave %d (%s)", process_, SEED + process_,
                      step, what, status, rel_status_text(status));
        return false;
    }

    // True for a refusal, which is counted; false for any other failure.
    bool refused(int step, const char* what, int status) {
        // Only RS_TEMP_LOCKED counts as a refusal; any other status goes through fail().
        if (status == RS_TEMP_LOCKED) {
            ++summary_.refusals;
            return true;
        }
        return fail(step, what, status);
    }

    bool add() {
        AlbumRecord album =
            random_album("p" + std::to_string(process_) + "-" + std::to_string(step_), random_);
        // own_ gets the album only after rel_add succeeds, so a refused add leaves no album to
        // account for. The parent later keys these buffers by seq_num.
        if (rel_add(relation_, &album) != 0) return refused(step_, "rel_add", rel_status);
        ++summary_.adds;
        own_.push_back(album);
        return true;
    }

    // Makes one of this process's albums current and checks it reads back as
    // it was left. Returns its position in own_, -1 after a refusal, -2 after a failure.
    int find_own() {
        // The key carries only the title, with every other field zeroed. Because titles are
        // unique, a SEL_EQUAL select on IX_ALBUM can match only this album.
        int position = static_cast<int>(random_() % own_.size());
        AlbumRecord key{};
        std::memcpy(key.album_title, own_[position].album_title, sizeof key.album_title);
        AlbumRecord found{};
        int status = rel_select(relation_, IX_ALBUM, &found, SEL_EQUAL, &key);
        // Callers turn -1 into true (step spent) and -2 into false (run stops).
        if (status != RS_OK) return refused(step_, "rel_select of its own album", status) ? -1 : -2;
        if (!same_album(found, own_[position])) {
            // The failure text is written here directly, because no rel status describes a
            // mismatch.
            std::snprintf(summary_.failure, sizeof summary_.failure,
                          "process %d (seed %u), step %d: %s reads back as %s", process_,
                          SEED + process_, step_, describe(own_[position]).c_str(),
                          describe(found).c_str());
            return -2;
        }
        return position;
    }

    bool update() {
        int position = find_own();
        // A refusal returns true, a failure false; neither touches own_.
        if (position < 0) return position == -1;
        AlbumRecord changed = changed_album(own_[position], random_);
        // rel_update works on the album that find_own just made current, so the two calls must
        // stay in this order.
        if (rel_update(relation_, &changed) != 0) return refused(step_, "rel_update", rel_status);
        ++summary_.updates;
        // own_ changes only after success, so it always matches what the catalogue should hold.
        own_[position] = changed;
        return true;
    }

    bool remove() {
        int position = find_own();
        if (position < 0) return position == -1;
        // Deletes the current record through IX_ALBUM, which find_own selected.
        if (rel_delete(relation_, IX_ALBUM) != 0) return refused(step_, "rel_delete", rel_status);
        ++summary_.deletes;
        own_.erase(own_.begin() + position);
        return true;
    }

    // A select of any command on either index; an album of this process
    // that it returns must read back as this process left it.
    bool browse() {
        int index = static_cast<int>(random_() % 2);
        int command = static_cast<int>(random_() % 10);
        // A random number below 1000 can match the title of a real album from any process, since
        // steps also run below 1000.
        AlbumRecord key = random_album(
            "p" + std::to_string(random_() % PROCESSES) + "-" + std::to_string(random_() % 1000),
            random_);
        AlbumRecord found{};
        int status = rel_select(relation_, index, &found, command, &key);
        // RS_NOT_FOUND counts as a completed select; only other statuses are treated as refusals
        // or failures.
        if (status != RS_OK && status != RS_NOT_FOUND) {
            const std::string what = "rel_select of command " + std::to_string(command) +
                                     " on index " + std::to_string(index);
            return refused(step_, what.c_str(), status);
        }
        ++summary_.selects;
        if (status == RS_NOT_FOUND) return true;
        // Only this process's albums are compared, because only it knows their current state;
        // other processes may change theirs at any moment.
        for (const AlbumRecord& album : own_) {
            if (std::strcmp(album.album_title, found.album_title) == 0 &&
                !same_album(album, found)) {
                return fail(step_, "rel_select returned a changed album", status);
            }
        }
        return true;
    }

    std::string path_;
    int process_;
    std::mt19937 random_;
    Relation* relation_ = nullptr;
    int step_ = 0;
    Summary summary_;
    std::vector<AlbumRecord> own_;
};

void run_child(const std::string& path, int process, const std::string& report_path) {
    Worker worker(path, process);
    // The return value is ignored; summary().failure alone decides the exit code.
    worker.run();
    Summary summary = worker.summary();
    summary.albums = static_cast<int>(worker.albums().size());
    FILE* report = std::fopen(report_path.c_str(), "wb");
    if (report == nullptr) _exit(3);
    std::fwrite(&summary, sizeof summary, 1, report);
    // The albums follow the summary in the report; summary.albums says how many.
    std::fwrite(worker.albums().data(), sizeof(AlbumRecord), worker.albums().size(), report);
    std::fclose(report);
    // _exit ends the child without running atexit handlers or returning into the test body that
    // the parent is running.
    _exit(summary.failure[0] == '\0' ? 0 : 1);
}

TEST(ConcurrentLoad, SixProcessesLoseNothing) {
    std::string path = scratch_path("load.rel");
    make_catalogue(path);
    std::vector<pid_t> children;
    for (int process = 0; process < PROCESSES; ++process) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // run_child never returns, so only the parent reaches the push_back.
        if (child == 0) run_child(path, process, path + ".report" + std::to_string(process));
        children.push_back(child);
    }

    Summary total;
    // Keyed by serial, so the same serial reported twice, by one process or by two, fails the
    // emplace.
    std::map<std::int32_t, AlbumRecord> expected;  // by serial
    for (int process = 0; process < PROCESSES; ++process) {
        int status = 0;
        // Waiting first means the child has closed its report before the parent reads it.
        waitpid(children[process], &status, 0);
        FILE* report = std::fopen((path + ".report" + std::to_string(process)).c_str(), "rb");
        ASSERT_NE(report, nullptr) << "process " << process << " left no report";
        Summary summary;
        // The summary is read before the exit status is checked, so a failing child's message can
        // be printed.
        ASSERT_EQ(std::fread(&summary, sizeof summary, 1, report), 1u);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << summary.failure;
        std::vector<AlbumRecord> albums(static_cast<std::size_t>(summary.albums));
        ASSERT_EQ(std::fread(albums.data(), sizeof(AlbumRecord), albums.size(), report),
                  albums.size());
        std::fclose(report);
        for (const AlbumRecord& album : albums) {
            EXPECT_TRUE(expected.emplace(album.seq_num, album).second)
                << "serial given twice: " << describe(album);
        }
        total.adds += summary.adds;
        total.updates += summary.updates;
        total.deletes += summary.deletes;
        total.selects += summary.selects;
        total.refusals += summary.refusals;
        total.longest_ms = std::max(total.longest_ms, summary.longest_ms);
    }
    std::printf(
        "load: %d processes x %d operations: %ld adds, %ld updates, %ld deletes, %ld selects, "
        "%ld refusals (RS_TEMP_LOCKED); longest operation %.1f ms; %zu albums left\n",
        PROCESSES, OPERATIONS, total.adds, total.updates, total.deletes, total.selects,
        total.refusals, total.longest_ms, expected.size());

    CheckResult check = check_relation_file(path.c_str());
    EXPECT_TRUE(check.consistent) << check.violation;
    EXPECT_EQ(check.summary.lock_byte, 0) << "every user closed, no lock left";
    EXPECT_EQ(check.summary.num_records, expected.size());
    // Refusals take no serial. For example, 3 successful adds in all give next_serial 4.
    EXPECT_EQ(check.summary.next_serial, static_cast<std::uint32_t>(total.adds + 1))
        << "one serial per add that reported success";

    std::vector<AlbumRecord> stored = stored_albums(path);
    EXPECT_EQ(stored.size(), expected.size());
    // Each album matched here is erased from expected, so whatever remains at the end was lost.
    for (const AlbumRecord& album : stored) {
        auto found = expected.find(album.seq_num);
        if (found == expected.end()) {
            ADD_FAILURE() << "an album nobody holds: " << describe(album);
            continue;
        }
        EXPECT_TRUE(same_album(album, found->second))
            << describe(album) << " should be " << describe(found->second);
        expected.erase(found);
    }
    // Any serial still left was held by a process but is not in the catalogue.
    for (const auto& [serial, album] : expected) ADD_FAILURE() << "lost: " << describe(album);
}

}  // namespace
