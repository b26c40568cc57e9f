// A load of many albums (rel_add_many, what Import runs) stopped at every
// write through the file layer's test seam: a write that fails, one cut
// short, and a crash, after which no write reaches the file at all. Whatever
// the moment, the catalogue is the old one as it stands, or repair (after
// Blast, when the temporary lock was left) makes it the old one or the new
// one, album for album and serial for serial; never anything in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/add_many.h"
#include "engine/check.h"
#include "engine/format.h"
#include "engine/repair.h"
#include "tests/support/hooked_file_access.h"

namespace {

enum class Stop { fail, cut_short, crash };

// The access the catalogue is opened with: once armed, it stops write number
// `target` (from 0), mapped or not, as `stop` says, and notes whether it came.
class StoppingDisk : public HookedFileAccess {
  public:
    StoppingDisk()
        : HookedFileAccess([this](FileCall call, std::size_t count) -> long {
              if (!armed_ || call != FileCall::write) return static_cast<long>(count);
              int number = writes_++;
              if (number == target_) hit_ = true;
              if (number == target_ || (stop_ == Stop::crash && number > target_)) {
                  return stop_ == Stop::cut_short ? static_cast<long>(count / 2) : -1;
              }
              return static_cast<long>(count);
          }) {}
    void arm(int target, Stop stop) {
        armed_ = true;
        target_ = target;
        stop_ = stop;
    }
    void disarm() { armed_ = false; }
    bool hit() const { return hit_; }

  private:
    bool armed_ = false;
    int target_ = 0;
    Stop stop_ = Stop::fail;
    int writes_ = 0;
    bool hit_ = false;
};

// The albums as a sorted list of their bytes, serials included.
std::vector<std::string> album_set(const std::vector<AlbumRecord>& albums) {
    std::vector<std::string> set;
    for (const AlbumRecord& album : albums) {
        set.emplace_back(reinterpret_cast<const char*>(&album), sizeof album);
    }
    std::sort(set.begin(), set.end());
    return set;
}

struct Outcomes {
    int old_as_it_stands = 0;
    int repaired_to_old = 0;
    int repaired_to_new = 0;
    int new_as_it_stands = 0;
};

TEST(LoadStopped, AtEveryWriteTheCatalogueIsOldOrRepairMakesItOldOrNew) {
    const std::string path = scratch_path("load_stopped.rel");
    make_catalogue(path);
    std::mt19937 random(5150);
    const std::vector<AlbumRecord> old_albums = add_albums(path, 5, "album ", random);
    const std::vector<unsigned char> base = file_bytes(path);
    // Eight albums in title order, as an archive holds them, with titles
    // that repeat each other and the catalogue's.
    std::vector<AlbumRecord> load;
    for (const char* title : {"a", "album 1", "album 1", "album 3", "b", "c", "c", "d"}) {
        load.push_back(random_album(title, random));
    }
    std::vector<AlbumRecord> new_albums = old_albums;
    for (std::size_t k = 0; k < load.size(); ++k) {
        AlbumRecord album = load[k];
        album.seq_num = static_cast<std::int32_t>(old_albums.size() + 1 + k);
        new_albums.push_back(album);
    }
    const std::vector<std::string> old_set = album_set(old_albums);
    const std::vector<std::string> new_set = album_set(new_albums);

    const struct {
        const char* name;
        Stop stop;
    } stops[] = {
        {"write failed", Stop::fail}, {"write cut short", Stop::cut_short}, {"crash", Stop::crash}};
    Outcomes outcomes;
    for (Linking linking : {Linking::build_all, Linking::one_at_a_time}) {
        for (const auto& stop : stops) {
            for (int target = 0;; ++target) {
                SCOPED_TRACE(std::string(linking == Linking::build_all ? "built, " : "each, ") +
                             stop.name + " at write " + std::to_string(target));
                put_file_bytes(path, base);
                StoppingDisk disk;
                Relation* relation = rel_open(path.c_str(), disk);
                ASSERT_NE(relation, nullptr) << rel_message;
                std::vector<AlbumRecord> buffer = load;
                disk.arm(target, stop.stop);
                const int result = add_many(relation, buffer.data(),
                                            static_cast<std::uint32_t>(buffer.size()), linking);
                disk.disarm();
                const bool hit = disk.hit();
                const int status = rel_status;
                rel_close(relation);
                if (!hit) {
                    ASSERT_EQ(result, 0) << "past the last write: a clean load";
                    ASSERT_EQ(album_set(stored_albums(path)), new_set);
                    break;
                }
                EXPECT_EQ(result, -1);
                EXPECT_EQ(status, RS_CANNOT_WRITE) << rel_status_text(status);

                // What a user does next: Blast when the lock was left, then
                // repair when the checker finds the catalogue unsound.
                if (file_bytes(path)[HDR_LOCK_BYTE] & LK_TEMP) blast_file(path);
                if (check_relation_file(path.c_str()).consistent) {
                    const std::vector<std::string> now = album_set(stored_albums(path));
                    EXPECT_TRUE(now == old_set || now == new_set) << "a sound catalogue between";
                    ++(now == old_set ? outcomes.old_as_it_stands : outcomes.new_as_it_stands);
                    continue;
                }
                RepairOutcome repair = repair_relation_file(path.c_str(), false);
                ASSERT_EQ(repair.status, RS_OK) << rel_status_text(repair.status);
                CheckResult check = check_relation_file(path.c_str());
                ASSERT_TRUE(check.consistent) << check.violation;
                const std::vector<std::string> now = album_set(stored_albums(path));
                ASSERT_TRUE(now == old_set || now == new_set)
                    << "repair gives " << now.size() << " albums";
                EXPECT_GT(check.summary.next_serial, static_cast<std::uint32_t>(now.size()));
                ++(now == old_set ? outcomes.repaired_to_old : outcomes.repaired_to_new);
            }
        }
    }
    EXPECT_GT(outcomes.repaired_to_old, 0) << "the links were caught half-written";
    std::printf(
        "load stopped: %d times the old catalogue as it stood, %d the new one; repair made %d "
        "old and %d new\n",
        outcomes.old_as_it_stands, outcomes.new_as_it_stands, outcomes.repaired_to_old,
        outcomes.repaired_to_new);
}

}  // namespace
