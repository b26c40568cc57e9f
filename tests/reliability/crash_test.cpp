// Crashes mid-write: a writer process adds, updates and deletes albums until
// it is killed with SIGKILL at a random moment. After each kill the test does
// what a user does (Blast, then repair) and shows that every album stored
// before the kill is still there with its data. The writer logs each change
// before and after it makes it, so the test knows which albums were stored
// and which change was in flight when the kill came.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/relation.h"
#include "engine/repair.h"

namespace {

constexpr int KILLS = 60;
constexpr unsigned SEED = 7300;  // kill moments; the writer of round r draws from SEED + 1 + r
constexpr std::size_t MOST_ALBUMS = 250;

enum Event : int { ADDED, UPDATING, UPDATED, DELETING, DELETED, FAILED };

struct LogEntry {
    int event;
    int step;
    int status;
    AlbumRecord album;
};

class Writer {
  public:
    Writer(const std::string& path, int round, std::vector<AlbumRecord> albums, int log)
        : path_(path),
          round_(round),
          random_(SEED + 1 + round),
          albums_(std::move(albums)),
          log_(log) {}

    // Runs until killed; returns only after a failure.
    [[noreturn]] void run() {
        relation_ = rel_open(path_.c_str());
        if (relation_ == nullptr) fail(rel_status, AlbumRecord{});
        for (step_ = 0;; ++step_) {
            int choice = static_cast<int>(random_() % 100);
            if (albums_.empty() || (choice < 50 && albums_.size() < MOST_ALBUMS)) {
                add();
            } else if (choice < 75) {
                update();
            } else {
                remove();
            }
        }
    }

  private:
    void record(int event, int status, const AlbumRecord& album) {
        LogEntry entry{event, step_, status, album};
        if (::write(log_, &entry, sizeof entry) != sizeof entry) _exit(2);
    }

    [[noreturn]] void fail(int status, const AlbumRecord& album) {
        record(FAILED, status, album);
        _exit(1);
    }

    void add() {
        AlbumRecord album =
            random_album("r" + std::to_string(round_) + "-" + std::to_string(step_), random_);
        if (rel_add(relation_, &album) != 0) fail(rel_status, album);
        record(ADDED, 0, album);
        albums_.push_back(album);
    }

    // Makes an album current; it must read back as it was stored.
    std::size_t make_current() {
        std::size_t position = random_() % albums_.size();
        AlbumRecord found{};
        AlbumRecord key = albums_[position];
        int status = rel_select(relation_, IX_ALBUM, &found, SEL_EQUAL, &key);
        if (status != RS_OK || !same_album(found, albums_[position])) fail(status, found);
        return position;
    }

    void update() {
        std::size_t position = make_current();
        AlbumRecord changed = changed_album(albums_[position], random_);
        record(UPDATING, 0, changed);
        if (rel_update(relation_, &changed) != 0) fail(rel_status, changed);
        record(UPDATED, 0, changed);
        albums_[position] = changed;
    }

    void remove() {
        std::size_t position = make_current();
        record(DELETING, 0, albums_[position]);
        if (rel_delete(relation_, IX_ALBUM) != 0) fail(rel_status, albums_[position]);
        record(DELETED, 0, albums_[position]);
        albums_.erase(albums_.begin() + static_cast<long>(position));
    }

    std::string path_;
    int round_;
    std::mt19937 random_;
    std::vector<AlbumRecord> albums_;
    int log_;
    Relation* relation_ = nullptr;
    int step_ = 0;
};

// What the catalogue must hold for one title: any of `versions` (an update
// in flight leaves the old or the new data), or nothing when a delete of it
// was under way.
struct Expected {
    std::vector<AlbumRecord> versions;
    bool may_be_gone = false;
};

std::vector<LogEntry> read_log(const std::string& log_path) {
    std::vector<unsigned char> bytes = file_bytes(log_path);
    std::vector<LogEntry> entries(bytes.size() / sizeof(LogEntry));  // a cut entry is dropped
    if (!entries.empty())
        std::memcpy(entries.data(), bytes.data(), entries.size() * sizeof(LogEntry));
    return entries;
}

struct Figures {
    int kills = 0;
    int inside_a_change = 0;  // Blast found the temporary lock set
    int inconsistent = 0;     // the checker failed before repair
    int duplicates = 0;       // exact duplicates repair removed
    int deletes_undone = 0;   // a delete in flight whose album came back
    int lost = 0;
};

TEST(CrashMidWrite, EveryStoredAlbumSurvivesAKillBlastAndRepair) {
    std::string path = scratch_path("crash.rel");
    std::string log_path = path + ".log";
    make_catalogue(path);
    std::mt19937 random(SEED);
    Figures figures;
    std::vector<std::string> violations;

    for (int round = 0; round < KILLS; ++round) {
        SCOPED_TRACE("seed " + std::to_string(SEED) + ", kill " + std::to_string(round));
        std::vector<AlbumRecord> before = stored_albums(path);
        std::map<std::string, Expected> expected;
        for (const AlbumRecord& album : before) expected[album.album_title].versions = {album};

        int log = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
        ASSERT_GE(log, 0);
        auto delay = std::uniform_int_distribution<int>(1000, 20000)(random);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) Writer(path, round, before, log).run();
        ::close(log);
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);

        std::vector<LogEntry> entries = read_log(log_path);
        if (!WIFSIGNALED(status)) {
            const LogEntry* last = entries.empty() ? nullptr : &entries.back();
            FAIL() << "the writer stopped by itself"
                   << (last != nullptr && last->event == FAILED
                           ? " at step " + std::to_string(last->step) + ": " +
                                 rel_status_text(last->status) + " on " + describe(last->album)
                           : "");
        }
        ++figures.kills;
        for (const LogEntry& entry : entries) {
            Expected& album = expected[entry.album.album_title];
            switch (entry.event) {
                case ADDED:
                case UPDATED:
                    album.versions = {entry.album};
                    break;
                case UPDATING:
                    album.versions.push_back(entry.album);
                    break;
                case DELETING:
                    album.may_be_gone = true;
                    break;
                case DELETED:
                    expected.erase(entry.album.album_title);
                    break;
            }
        }

        if (blast_file(path) & LK_TEMP) ++figures.inside_a_change;
        CheckResult check = check_relation_file(path.c_str());
        if (!check.consistent) {
            ++figures.inconsistent;
            if (violations.size() < 5) violations.push_back(check.violation);
        }
        RepairOutcome repair = repair_relation_file(path.c_str(), false);
        ASSERT_EQ(repair.status, RS_OK) << rel_status_text(repair.status);
        figures.duplicates += static_cast<int>(repair.duplicates_removed);
        check = check_relation_file(path.c_str());
        ASSERT_TRUE(check.consistent) << "after repair: " << check.violation;

        std::map<std::string, AlbumRecord> stored;
        for (const AlbumRecord& album : stored_albums(path)) {
            EXPECT_TRUE(stored.emplace(album.album_title, album).second)
                << "stored twice: " << describe(album);
        }
        for (const auto& [title, album] : expected) {
            auto found = stored.find(title);
            if (found == stored.end()) {
                if (!album.may_be_gone) {
                    ++figures.lost;
                    ADD_FAILURE() << "lost: " << describe(album.versions.front());
                }
                continue;
            }
            if (album.may_be_gone) ++figures.deletes_undone;
            bool known = false;
            for (const AlbumRecord& version : album.versions) {
                known = known || same_album(found->second, version);
            }
            EXPECT_TRUE(known) << "changed: " << describe(found->second);
        }
    }
    std::printf(
        "crash: %d kills, %d inside a change (temporary lock left), %d left the indexes "
        "inconsistent, all repaired; %d exact duplicates removed, %d deletes in flight undone, "
        "%d albums lost\n",
        figures.kills, figures.inside_a_change, figures.inconsistent, figures.duplicates,
        figures.deletes_undone, figures.lost);
    for (const std::string& violation : violations) std::printf("  e.g. %s\n", violation.c_str());
    EXPECT_EQ(figures.lost, 0);
}

}  // namespace
