// Several programs on one catalogue, as users run them: one imports large
// archives while others open and browse it, export it, list it, print it and
// check it with albumry-tool. Every one of them must succeed and see one
// catalogue: before the import or after it, never between, and never a sound
// catalogue called damaged.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/relation.h"
#include "tests/support/tool_run.h"

namespace {

constexpr int CATALOGUE_ALBUMS = 300;
// Four imports of 8,000 albums take the catalogue near an archive's limit of
// 32,767; every reader must see it with 300, 8,300, ... or 32,300 albums.
constexpr int IMPORTS = 4;
constexpr int ARCHIVE_ALBUMS = 8000;

bool a_whole_state(long albums) {
    return albums >= CATALOGUE_ALBUMS && (albums - CATALOGUE_ALBUMS) % ARCHIVE_ALBUMS == 0 &&
           albums <= CATALOGUE_ALBUMS + IMPORTS * ARCHIVE_ALBUMS;
}

// An archive of `count` albums whose titles repeat (equal keys in both indexes).
void write_archive(const std::string& path, int count) {
    std::ofstream archive(path, std::ios::binary);
    char header[256] = {};
    std::snprintf(header, sizeof header, "%8x%8x%8x", 0, 12950, count);
    archive.write(header, sizeof header);
    std::mt19937 random(99);
    for (int number = 0; number < count; ++number) {
        AlbumRecord album = random_album("Imported " + std::to_string(number % 700), random);
        archive.write(reinterpret_cast<const char*>(&album), sizeof album);
    }
}

// What an exported archive holds: a sound archive of one catalogue as it
// stood between two imports has its header's count of albums, in title
// order, each serial once.
std::string archive_fault(const std::string& path) {
    std::ifstream archive(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(archive)), {});
    if (bytes.size() < 256) return "no header";
    unsigned reserved = 0, magic = 0, count = 0;
    if (std::sscanf(bytes.data(), "%8x%8x%8x", &reserved, &magic, &count) != 3) return "header";
    if (bytes.size() != 256 + count * sizeof(AlbumRecord)) return "length and count disagree";
    if (!a_whole_state(count)) return "an import half seen: " + std::to_string(count) + " albums";
    std::set<std::int32_t> serials;
    const AlbumRecord* previous = nullptr;
    for (unsigned at = 0; at < count; ++at) {
        const auto* album =
            reinterpret_cast<const AlbumRecord*>(bytes.data() + 256 + at * sizeof(AlbumRecord));
        if (!serials.insert(album->seq_num).second) return "a serial twice";
        // Titles compare as the engine does: signed bytes.
        if (previous != nullptr && std::strncmp(previous->album_title, album->album_title,
                                                sizeof album->album_title) > 0) {
            return "out of title order at album " + std::to_string(at + 1);
        }
        previous = album;
    }
    return "";
}

struct Tally {
    std::atomic<int> runs;
    std::atomic<int> failures;
    char first_failure[512];
};

// Runs `round` again and again until the importer is done, at least twice.
template <typename Round>
void keep_going(Tally* tally, const std::atomic<bool>* import_done, Round round) {
    for (int done = 0; done < 2 || !import_done->load(); ++done) {
        std::string failure = round(done);
        ++tally->runs;
        if (!failure.empty() && tally->failures.fetch_add(1) == 0) {
            std::snprintf(tally->first_failure, sizeof tally->first_failure, "%s", failure.c_str());
        }
    }
}

TEST(SharedUse, ProgramsBrowseExportListPrintAndCheckWhileAnotherImports) {
    const std::string path = scratch_path("shared.rel");
    const std::string archive = scratch_path("big.rla");
    make_catalogue(path);
    std::mt19937 random(5);
    add_albums(path, CATALOGUE_ALBUMS, "Album ", random);
    write_archive(archive, ARCHIVE_ALBUMS);
    const bool can_print =
        run_albumry_tool("", ToolErrors::merge).output.find("print") != std::string::npos;

    struct Shared {
        std::atomic<bool> import_done;
        Tally tallies[4];
    };
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared{};

    std::vector<pid_t> children;
    auto spawn = [&](auto body) {
        pid_t child = fork();
        if (child == 0) {
            body();
            _exit(0);
        }
        children.push_back(child);
    };
    // Exports and checks.
    spawn([&] {
        keep_going(&shared->tallies[0], &shared->import_done, [&](int round) -> std::string {
            const std::string out = scratch_path("export" + std::to_string(round) + ".rla");
            ToolRun run =
                run_albumry_tool("export " + path + " " + out + " --index 0", ToolErrors::merge);
            if (run.exit_code != 0) return "export: " + run.output;
            std::string fault = archive_fault(out);
            std::remove(out.c_str());
            if (!fault.empty()) return "export: " + fault;
            run = run_albumry_tool("check " + path, ToolErrors::merge);
            if (run.exit_code != 0 || run.output.find("repair") != std::string::npos) {
                return "check: " + run.output;
            }
            return "";
        });
    });
    // Lists and prints.
    spawn([&] {
        keep_going(&shared->tallies[1], &shared->import_done, [&](int round) -> std::string {
            ToolRun run = run_albumry_tool("list " + path, ToolErrors::discard);
            const long lines = std::count(run.output.begin(), run.output.end(), '\n');
            if (run.exit_code != 0 || !a_whole_state(lines)) {
                return "list: exit " + std::to_string(run.exit_code) + ", " +
                       std::to_string(lines) + " lines";
            }
            if (!can_print) return "";
            const std::string pdf = scratch_path("listing" + std::to_string(round) + ".pdf");
            run = run_albumry_tool("print " + path + " --pdf " + pdf, ToolErrors::merge);
            std::remove(pdf.c_str());
            return run.exit_code == 0 ? "" : "print: " + run.output;
        });
    });
    // Opens and browses through the engine.
    spawn([&] {
        keep_going(&shared->tallies[2], &shared->import_done, [&](int round) -> std::string {
            Relation* relation = rel_open(path.c_str());
            if (relation == nullptr) return std::string("open: ") + rel_message;
            AlbumRecord album{};
            int status = RS_OK;
            for (int step = 0; step < 50 && status == RS_OK; ++step) {
                status = rel_select(relation, round % 2, &album, step == 0 ? SEL_FIRST : SEL_NEXT,
                                    nullptr);
            }
            rel_close(relation);
            return status == RS_OK ? "" : std::string("browse: ") + rel_status_text(status);
        });
    });
    // The imports themselves, after the others have started.
    for (int round = 0; round < IMPORTS; ++round) {
        usleep(100000);
        ToolRun import =
            run_albumry_tool("import " + path + " " + archive + " --yes", ToolErrors::merge);
        EXPECT_EQ(import.exit_code, 0) << import.output;
    }
    shared->import_done = true;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    const char* names[] = {"export and check", "list and print", "open and browse"};
    for (int worker = 0; worker < 3; ++worker) {
        const Tally& tally = shared->tallies[worker];
        EXPECT_EQ(tally.failures.load(), 0)
            << names[worker] << ", first of " << tally.failures.load() << " in "
            << tally.runs.load() << ": " << tally.first_failure;
        std::printf("shared use: %s ran %d times\n", names[worker], tally.runs.load());
    }
    const CheckResult check = check_relation_file(path.c_str());
    EXPECT_TRUE(check.consistent) << check.violation;
    EXPECT_EQ(check.summary.num_records,
              static_cast<std::uint32_t>(CATALOGUE_ALBUMS + IMPORTS * ARCHIVE_ALBUMS));
    EXPECT_EQ(check.summary.lock_byte, 0) << "every program closed it";
    munmap(memory, sizeof(Shared));
}

}  // namespace
