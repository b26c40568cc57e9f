// Several processes add, browse and delete records in one relation at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/format.h"
#include "relation_fixture.h"

namespace {

// Matches the relation's layout: a 4-byte serial, a 24-byte title and a 12-byte artist, 40 bytes
// in all, as the static_assert requires.
struct Album {
    std::int32_t serial;
    char title[24];
    char artist[12];
};
static_assert(sizeof(Album) == 40);

constexpr int PROCESSES = 4;
constexpr int ADDS = 150;

// The titles process `process` adds, and which of them it deletes again: the
// same seeded choices in the child and in the parent that checks the result.
struct Plan {
    std::vector<std::string> titles;
    std::vector<bool> deleted;
};

Plan plan_for(int process) {
    Plan plan;
    // Seeded by process number, so the child that adds and the parent that checks draw the same
    // titles and the same deletions.
    std::mt19937 random(1000 + process);
    for (int add = 0; add < ADDS; ++add) {
        std::string title;
        for (int i = 0; i < 6; ++i) title += static_cast<char>('a' + random() % 26);
        // Six random letters plus the process and add numbers make every title unique across
        // processes. At most 12 characters, each title fits the 24-byte field with room for its
        // terminator.
        plan.titles.push_back(title + "-" + std::to_string(process) + "-" + std::to_string(add));
        // About one album in three is deleted again.
        plan.deleted.push_back(random() % 3 == 0);
    }
    return plan;
}

// Retries while another process holds the temporary lock through all polls.
template <typename Call>
bool retrying(Call call) {
    // Makes up to 50 attempts; any failure other than RS_TEMP_LOCKED ends the retries at once.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (call() == 0) return true;
        if (rel_status != RS_TEMP_LOCKED) return false;
    }
    return false;
}

int run_child(const std::string& path, int process) {
    Relation* relation = nullptr;
    for (int attempt = 0; attempt < 50 && relation == nullptr; ++attempt) {
        relation = rel_open(path.c_str());
        // Exit codes 10 to 50 name the step at which the child failed.
        if (relation == nullptr && rel_status != RS_TEMP_LOCKED) return 10;
    }
    if (relation == nullptr) return 11;
    Plan plan = plan_for(process);
    for (int add = 0; add < ADDS; ++add) {
        Album album{};
        // The album is zero-initialised and at most 23 bytes are copied, so the title keeps its
        // terminator.
        std::strncpy(album.title, plan.titles[add].c_str(), sizeof album.title - 1);
        std::snprintf(album.artist, sizeof album.artist, "artist %d", process);
        if (!retrying([&] { return rel_add(relation, &album); })) return 20;
        // Browse a little: the walk must never see a change half-way.
        Album seen{};
        int status = RS_OK;
        // Walks at most five records of index 1, starting from the first. RS_NOT_FOUND at the end
        // of a short relation and RS_TEMP_LOCKED are tolerated; any other status fails the child.
        for (int step = 0; step < 5 && status == RS_OK; ++step) {
            status = rel_select(relation, 1, &seen, step == 0 ? SEL_FIRST : SEL_NEXT, nullptr);
        }
        if (status != RS_OK && status != RS_NOT_FOUND && status != RS_TEMP_LOCKED) return 30;
        if (plan.deleted[add]) {
            // Find the album again by its title, then delete it.
            Album key{};
            std::strncpy(key.title, plan.titles[add].c_str(), sizeof key.title - 1);
            if (!retrying([&] {
                    // A failed select returns its own status, so retrying repeats only while the
                    // temporary lock is held; a found album is then deleted through index 0.
                    int found = rel_select(relation, 0, &seen, SEL_EQUAL, &key);
                    return found == RS_OK ? rel_delete(relation, 0) : found;
                })) {
                return 40;
            }
        }
    }
    return rel_close(relation) == 0 ? 0 : 50;
}

// The titles of the relation at `path` in index 0's order.
std::vector<std::string> titles_in_order(const std::string& path) {
    std::vector<std::string> titles;
    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) {
        ADD_FAILURE() << path << ": " << rel_message;
        return titles;
    }
    Album album{};
    // Steps through index 0, from SEL_FIRST onward with SEL_NEXT, until the select stops returning
    // RS_OK.
    for (int command = SEL_FIRST; rel_select(relation, 0, &album, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        titles.emplace_back(album.title);
    }
    rel_close(relation);
    return titles;
}

TEST(Concurrency, ProcessesAddAndDeleteInOneRelation) {
    std::string path = scratch_path("concurrent");
    put_file_bytes(
        path,
        relation_image({{FT_SERIAL, 0, "serial"}, {FT_CHAR, 24, "title"}, {FT_CHAR, 12, "artist"}},
                       {{1, "by_title", {1}}, {1, "by_artist", {2}}}));
    pid_t children[PROCESSES];
    for (int process = 0; process < PROCESSES; ++process) {
        children[process] = fork();
        ASSERT_GE(children[process], 0);
        // The child leaves through _exit with run_child's code, so it never returns into the test
        // framework's code in the forked copy.
        if (children[process] == 0) _exit(run_child(path, process));
    }
    for (pid_t child : children) {
        int status = 0;
        // Every child must exit with status 0; any other code names the step that failed.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    std::vector<std::string> expected;
    for (int process = 0; process < PROCESSES; ++process) {
        Plan plan = plan_for(process);
        for (int add = 0; add < ADDS; ++add) {
            if (!plan.deleted[add]) expected.push_back(plan.titles[add]);
        }
    }
    // Index 0 orders by title, so the expected titles are sorted to match titles_in_order.
    std::sort(expected.begin(), expected.end());

    CheckResult check = check_relation_file(path.c_str());
    EXPECT_TRUE(check.consistent) << check.violation;
    EXPECT_EQ(check.summary.lock_byte, 0) << "every user gone, no lock left";
    EXPECT_EQ(check.summary.num_records, expected.size());
    // Deleted records still used up a serial: 4 processes × 150 adds give a next_serial of 601.
    EXPECT_EQ(check.summary.next_serial, PROCESSES * ADDS + 1u);

    EXPECT_EQ(titles_in_order(path), expected)
        << "every album added and not deleted is there, once";
}

// Processes racing to add the same titles to a unique index: each title is
// stored once, by exactly one of them; the others are told RS_DUPLICATE.
constexpr int RACERS = 4;
constexpr int SHARED_TITLES = 60;

std::string shared_title(int number) {
    return "shared title " + std::to_string(number);
}

// Adds every shared title, in an order of its own; exits with the number it stored.
int race_for_titles(const std::string& path, int process) {
    Relation* relation = nullptr;
    for (int attempt = 0; attempt < 50 && relation == nullptr; ++attempt) {
        relation = rel_open(path.c_str());
    }
    if (relation == nullptr) return 255;
    std::vector<int> order(SHARED_TITLES);
    for (int number = 0; number < SHARED_TITLES; ++number) order[number] = number;
    // Each process shuffles the titles with its own seed, so the processes reach the same title at
    // different moments.
    std::shuffle(order.begin(), order.end(), std::mt19937(2000 + process));
    int stored = 0;
    for (int number : order) {
        Album album{};
        std::strncpy(album.title, shared_title(number).c_str(), sizeof album.title - 1);
        int result = -1;
        for (int attempt = 0; attempt < 50; ++attempt) {
            result = rel_add(relation, &album);
            if (result == 0 || rel_status != RS_TEMP_LOCKED) break;
        }
        if (result == 0) {
            ++stored;
        } else if (rel_status != RS_DUPLICATE) {
            return 254;
        }
    }
    return rel_close(relation) == 0 ? stored : 253;
}

TEST(Concurrency, ProcessesAddingOneKeyToAUniqueIndexStoreItOnce) {
    std::string path = scratch_path("unique_race");
    put_file_bytes(
        path,
        relation_image({{FT_SERIAL, 0, "serial"}, {FT_CHAR, 24, "title"}, {FT_CHAR, 12, "artist"}},
                       {{0, "by_title", {1}}}));
    pid_t children[RACERS];
    for (int process = 0; process < RACERS; ++process) {
        children[process] = fork();
        ASSERT_GE(children[process], 0);
        if (children[process] == 0) _exit(race_for_titles(path, process));
    }
    int stored = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= SHARED_TITLES)
            << "child status " << status;
        // The children's counts are added up; the total must equal SHARED_TITLES, with no title
        // stored twice and none lost.
        stored += WEXITSTATUS(status);
    }
    EXPECT_EQ(stored, SHARED_TITLES) << "each title stored by one process";

    CheckResult check = check_relation_file(path.c_str());
    EXPECT_TRUE(check.consistent) << check.violation;
    std::vector<std::string> expected;
    for (int number = 0; number < SHARED_TITLES; ++number) expected.push_back(shared_title(number));
    std::sort(expected.begin(), expected.end());
    // The walk of the unique index must show every shared title exactly once.
    EXPECT_EQ(titles_in_order(path), expected);
}

}  // namespace
