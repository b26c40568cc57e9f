// Failing disks: every read and every write of an add, an update and two
// deletes is failed in turn, or cut short, through the file layer's test
// seam. The operation must report the failure, and after Blast (when it left
// the temporary lock) and repair the catalogue must pass the checker and hold
// every album whose add had reported success.
//
// A write cut short is torn: the record it was writing holds the new bytes up
// to the cut and the old ones after it. That record is neither album; it is
// accepted only when it is such a mix of the two albums the write involved.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "engine/repair.h"
#include "tests/support/hooked_file_access.h"

namespace {

enum class Fault { fail, cut_short };

// The access the catalogue is opened with: once armed, it fails or cuts
// short call number `target` (from 0) of one kind, mapped or not, and notes
// whether any call followed it.
class FaultyDisk : public HookedFileAccess {
  public:
    FaultyDisk()
        : HookedFileAccess([this](FileCall call, std::size_t count) -> long {
              if (!armed_) return static_cast<long>(count);
              if (hit_) ++calls_after_;
              if (call != kind_ || seen_++ != target_) return static_cast<long>(count);
              hit_ = true;
              return fault_ == Fault::fail ? -1 : static_cast<long>(count / 2);
          }) {}
    void arm(FileCall kind, int target, Fault fault) {
        armed_ = true;
        kind_ = kind;
        target_ = target;
        fault_ = fault;
    }
    void disarm() { armed_ = false; }
    bool hit() const { return hit_; }
    bool last_call() const { return calls_after_ == 0; }

  private:
    bool armed_ = false;
    FileCall kind_ = FileCall::read;
    int target_ = 0;
    Fault fault_ = Fault::fail;
    int seen_ = 0;
    bool hit_ = false;
    int calls_after_ = 0;
};

constexpr int ALBUMS = 12;

// An operation on the catalogue of albums "album 0" .. "album 11" (slots 1 ..
// 12). `target` is made current before the disk fails (-1: none); `involved`
// are the albums whose bytes its writes carry, besides the target's.
struct Operation {
    const char* name;
    int target;
    std::function<int(Relation*, AlbumRecord&)> run;
    std::vector<AlbumRecord> involved;
    bool deletes;
};

// Every byte is the byte of `first` or of `second` at that place.
bool torn_between(const AlbumRecord& album, const AlbumRecord& first, const AlbumRecord& second) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&album);
    const auto* a = reinterpret_cast<const unsigned char*>(&first);
    const auto* b = reinterpret_cast<const unsigned char*>(&second);
    for (std::size_t i = 0; i < sizeof album; ++i) {
        if (bytes[i] != a[i] && bytes[i] != b[i]) return false;
    }
    return true;
}

struct Figures {
    int cases = 0;
    int done_without = 0;  // failed reads before the lock that the operation did not need
    int temp_lock_left = 0;
    int inconsistent = 0;
    int duplicates = 0;
    int torn = 0;
    std::size_t mapped_calls = 0;  // of the operations, served by the mapping
};

TEST(FailingDisk, EveryFailurePointIsReportedAndRepairKeepsEveryAlbum) {
    std::string path = scratch_path("disk.rel");
    make_catalogue(path);
    std::mt19937 random(4100);
    const std::vector<AlbumRecord> albums = add_albums(path, ALBUMS, "album ", random);
    ASSERT_EQ(albums.size(), static_cast<std::size_t>(ALBUMS));
    const std::vector<unsigned char> base = file_bytes(path);
    const AlbumRecord fresh = random_album("new album", random);
    const AlbumRecord changed = changed_album(albums[5], random);

    const std::vector<Operation> operations = {
        {"add",
         -1,
         [&](Relation* relation, AlbumRecord& buffer) {
             buffer = fresh;
             return rel_add(relation, &buffer);
         },
         {},
         false},
        {"update",
         5,
         [&](Relation* relation, AlbumRecord& buffer) {
             buffer = changed;
             return rel_update(relation, &buffer);
         },
         {changed},
         false},
        {"delete that moves the last slot",
         2,
         [](Relation* relation, AlbumRecord&) { return rel_delete(relation, IX_ALBUM); },
         {albums[ALBUMS - 1]},
         true},
        {"delete of the last slot",
         ALBUMS - 1,
         [](Relation* relation, AlbumRecord&) { return rel_delete(relation, IX_ALBUM); },
         {},
         true},
    };
    struct Kind {
        const char* name;
        FileCall call;
        Fault fault;
    };
    const Kind kinds[] = {{"read failed", FileCall::read, Fault::fail},
                          {"read cut short", FileCall::read, Fault::cut_short},
                          {"write failed", FileCall::write, Fault::fail},
                          {"write cut short", FileCall::write, Fault::cut_short}};

    Figures figures;
    for (const Operation& operation : operations) {
        for (const Kind& kind : kinds) {
            for (int target = 0;; ++target) {
                SCOPED_TRACE(std::string(operation.name) + ", " + kind.name + ": call " +
                             std::to_string(target));
                put_file_bytes(path, base);
                FaultyDisk disk;
                Relation* relation = rel_open(path.c_str(), disk);
                ASSERT_NE(relation, nullptr) << rel_message;
                AlbumRecord buffer{};
                if (operation.target >= 0) {
                    AlbumRecord key{};
                    std::snprintf(key.album_title, sizeof key.album_title, "album %d",
                                  operation.target);
                    ASSERT_EQ(rel_select(relation, IX_ALBUM, &buffer, SEL_EQUAL, &key), RS_OK);
                }
                disk.arm(kind.call, target, kind.fault);
                const std::size_t mapped_before = disk.mapped_calls();
                const int result = operation.run(relation, buffer);
                figures.mapped_calls += disk.mapped_calls() - mapped_before;
                disk.disarm();
                const bool hit = disk.hit();
                const bool last_call = disk.last_call();
                int status = rel_status;
                rel_close(relation);
                if (!hit) {
                    ASSERT_EQ(result, 0) << "past the last call: a clean run";
                    break;
                }
                ++figures.cases;
                if (result == 0) {
                    // Only a read the locked steps repeat may fail unnoticed, and no harm follows.
                    EXPECT_EQ(kind.call, FileCall::read) << "a failed write is always reported";
                    EXPECT_EQ(status, RS_OK);
                    CheckResult check = check_relation_file(path.c_str());
                    EXPECT_TRUE(check.consistent) << check.violation;
                    ++figures.done_without;
                } else {
                    EXPECT_EQ(result, -1);
                    EXPECT_NE(status, RS_OK);
                    if (kind.call == FileCall::write) {
                        EXPECT_EQ(status, RS_CANNOT_WRITE) << rel_status_text(status);
                    }
                }

                // What a user does next: Blast, then repair.
                if (file_bytes(path)[HDR_LOCK_BYTE] & LK_TEMP) {
                    ++figures.temp_lock_left;
                    EXPECT_TRUE(last_call) << "only a failing release leaves the lock";
                }
                blast_file(path);
                if (!check_relation_file(path.c_str()).consistent) ++figures.inconsistent;
                RepairOutcome repair = repair_relation_file(path.c_str(), false);
                ASSERT_EQ(repair.status, RS_OK) << rel_status_text(repair.status);
                figures.duplicates += static_cast<int>(repair.duplicates_removed);
                CheckResult check = check_relation_file(path.c_str());
                ASSERT_TRUE(check.consistent) << check.violation;

                // Every album is there as it was or as the operation left it;
                // whatever else is there is the added album or a torn write.
                std::vector<AlbumRecord> stored = stored_albums(path);
                std::vector<bool> accounted(stored.size(), false);
                for (int number = 0; number < ALBUMS; ++number) {
                    bool found = false;
                    for (std::size_t i = 0; i < stored.size(); ++i) {
                        bool as_left =
                            same_album(stored[i], albums[number]) ||
                            (number == operation.target && same_album(stored[i], changed));
                        if (as_left && !accounted[i]) {
                            accounted[i] = found = true;
                            break;
                        }
                    }
                    // A delete may take its album; a torn update leaves it below.
                    EXPECT_TRUE(found || number == operation.target)
                        << "lost: " << describe(albums[number]);
                }
                if (!operation.deletes) {
                    EXPECT_GE(stored.size(), static_cast<std::size_t>(ALBUMS)) << "an album lost";
                }
                for (std::size_t i = 0; i < stored.size(); ++i) {
                    if (accounted[i]) continue;
                    EXPECT_LT(static_cast<std::uint32_t>(stored[i].seq_num),
                              check.summary.next_serial);
                    if (operation.target < 0 && same_album(stored[i], buffer)) continue;
                    bool torn = false;
                    for (const AlbumRecord& written : operation.involved) {
                        torn = torn || (operation.target >= 0 &&
                                        torn_between(stored[i], written, albums[operation.target]));
                    }
                    EXPECT_TRUE(torn && kind.fault == Fault::cut_short &&
                                kind.call == FileCall::write)
                        << "unknown: " << describe(stored[i]);
                    ++figures.torn;
                }
            }
        }
    }
    std::printf(
        "failing disk: %d failure points, %d reported, %d unneeded reads done without; %d left "
        "the temporary lock, %d the indexes inconsistent; repair removed %d exact duplicates; "
        "%d torn records left by writes cut short\n",
        figures.cases, figures.cases - figures.done_without, figures.done_without,
        figures.temp_lock_left, figures.inconsistent, figures.duplicates, figures.torn);
    EXPECT_GT(figures.mapped_calls, 0u) << "the failures reached the mapped path users run";
}

}  // namespace
