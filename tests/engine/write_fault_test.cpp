/*
 * Tests that write failures during add, update, delete, open and close are reported and lose no
 * stored record. WriteFault is the file access a relation is opened with. Arming it restarts its
 * write count, and the hook it passes to HookedFileAccess fails or shortens exactly one numbered
 * write. Each operation is first run cleanly with an armed but unreachable target, which only
 * counts its writes. Then every write number is failed on a freshly built relation, and the lock
 * byte, the status and the stored keys are checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/format.h"
#include "keyed_relation.h"
#include "tests/support/hooked_file_access.h"
#include "tests/support/open_relation_of.h"

namespace {

// The access a relation is opened with: once armed, it counts the writes of
// one operation and fails (or cuts short) the one numbered `target`, mapped
// or not.
class WriteFault : public HookedFileAccess {
  public:
    // Every call other than the target write returns count unchanged. The target write gets half
    // of count when cut short, or -1 otherwise.
    WriteFault()
        : HookedFileAccess([this](FileCall call, std::size_t count) -> long {
              if (!armed_ || call != FileCall::write) return static_cast<long>(count);
              // writes_ is post-incremented, so the first write is number 0. Arming with target 2
              // lets writes 0 and 1 through, hits write 2 and passes writes 3 onward. A target of
              // -1 never matches, so it only counts.
              if (writes_++ != target_) return static_cast<long>(count);
              return cut_short_ ? static_cast<long>(count / 2) : -1;
          }) {}
    // Resets writes_ so that numbering starts afresh from the first write after arming. Without
    // the reset, writes made while the relation was filled would shift every target.
    void arm(int target, bool cut_short) {
        armed_ = true;
        target_ = target;
        cut_short_ = cut_short;
        writes_ = 0;
    }
    void disarm() { armed_ = false; }
    int writes() const { return writes_; }

  private:
    bool armed_ = false;
    int target_ = -1;
    bool cut_short_ = false;
    int writes_ = 0;
};

// The keys held in slots 1 .. num_records, read directly.
std::vector<std::int32_t> stored_keys(KeyedRelation& keyed) {
    // Reads slots directly rather than walking an index, so a record that is still stored but
    // unlinked from a tree is counted.
    std::vector<std::int32_t> keys;
    std::uint32_t count = num_records_of(state_of(keyed.relation()));
    for (std::uint32_t record = 1; record <= count; ++record) keys.push_back(keyed.key_of(record));
    // The sort is needed because std::includes in contains_all requires both ranges to be sorted.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool contains_all(const std::vector<std::int32_t>& stored, std::vector<std::int32_t> wanted) {
    // wanted is taken by value, so sorting it leaves the caller's list alone. std::includes also
    // counts multiplicity, so a key listed twice must be stored twice.
    std::sort(wanted.begin(), wanted.end());
    return std::includes(stored.begin(), stored.end(), wanted.begin(), wanted.end());
}

// The kept list leaves out the key the operation touches, since a failed operation may or may not
// have applied it. For example, update drops 3 because key 3 may have become 33.
struct Operation {
    const char* name;
    // Runs the operation on a relation holding keys 1..6; returns its result.
    std::function<int(KeyedRelation&)> run;
    // Keys that must still be stored whatever write failed.
    std::vector<std::int32_t> kept;
};

void make_current(KeyedRelation& keyed, std::int32_t key) {
    KeyedRecord record{};
    record.key = key;
    // ASSERT_EQ only returns from this void helper, so a failed select stops the operation without
    // reporting a result to the loop.
    ASSERT_EQ(rel_select(keyed.relation(), 0, &record, SEL_EQUAL, nullptr), RS_OK);
}

// Every write of add, update and delete is failed in turn, then cut short in
// turn: the operation reports RS_CANNOT_WRITE, releases the temporary lock
// (unless the failing write was that release), and no stored record is lost.
TEST(WriteFailure, EveryFailurePointIsReportedAndLosesNoRecord) {
    // Keys 1 to 6 are added in order before each operation. Records get serials 1 to 6 in that
    // order, so update keeps serial 3 for the record holding key 3, and its own serial is no
    // duplicate in the unique serial index.
    std::vector<Operation> operations = {
        {"add",
         [](KeyedRelation& keyed) {
             KeyedRecord record{};
             record.key = 7;
             return rel_add(keyed.relation(), &record);
         },
         {1, 2, 3, 4, 5, 6}},
        {"update",
         [](KeyedRelation& keyed) {
             make_current(keyed, 3);
             KeyedRecord record{};
             record.key = 33;
             record.serial = 3;
             return rel_update(keyed.relation(), &record);
         },
         {1, 2, 4, 5, 6}},
        {"delete of the root",
         [](KeyedRelation& keyed) {
             make_current(keyed, 4);
             return rel_delete(keyed.relation(), 0);
         },
         {1, 2, 3, 5, 6}},
        {"delete of a leaf in the first slot",
         [](KeyedRelation& keyed) {
             make_current(keyed, 1);
             return rel_delete(keyed.relation(), 0);
         },
         {2, 3, 4, 5, 6}},
    };
    for (const Operation& operation : operations) {
        // A clean run counts the writes.
        int total = 0;
        {
            WriteFault none;
            KeyedRelation keyed("fault_count", none);
            for (int key = 1; key <= 6; ++key) keyed.add(key);
            // Target -1 never matches, so this run counts every write of the operation without
            // failing any. It must succeed so that total is the operation's full write count.
            none.arm(-1, false);
            ASSERT_EQ(operation.run(keyed), 0) << operation.name;
            total = none.writes();
            none.disarm();
        }
        // Each of the total writes is tried twice, failed outright and then cut short, on a
        // relation rebuilt from scratch each time. No attempt sees the file left by an earlier
        // one.
        for (bool cut_short : {false, true}) {
            for (int target = 0; target < total; ++target) {
                SCOPED_TRACE(std::string(operation.name) +
                             (cut_short ? ", cut short" : ", failed") + ": write " +
                             std::to_string(target) + " of " + std::to_string(total));
                WriteFault fault;
                KeyedRelation keyed("fault", fault);
                for (int key = 1; key <= 6; ++key) keyed.add(key);
                std::vector<unsigned char> before = file_bytes(keyed.path());
                fault.arm(target, cut_short);
                const int result = operation.run(keyed);
                fault.disarm();
                EXPECT_EQ(result, -1);
                EXPECT_EQ(rel_status, RS_CANNOT_WRITE) << rel_message;
                std::uint8_t lock_byte = file_byte(keyed.path(), HDR_LOCK_BYTE);
                // The test takes the last write to be the release of the temporary lock. When that
                // write is the one that failed, the LK_TEMP bit must still be set, and the test
                // clears it in the file itself.
                if (target == total - 1) {
                    EXPECT_EQ(lock_byte & LK_TEMP, LK_TEMP) << "only the release itself failed";
                    poke_byte(keyed.path(), HDR_LOCK_BYTE, lock_byte & ~LK_TEMP);
                } else {
                    EXPECT_EQ(lock_byte & LK_TEMP, 0) << "the temporary lock was released";
                }
                // The test takes the first write to be the taking of the lock. When that write
                // fails, the file must be byte for byte as it was before the operation.
                if (target == 0) {
                    EXPECT_EQ(file_bytes(keyed.path()), before) << "the lock was never taken";
                }
                EXPECT_TRUE(contains_all(stored_keys(keyed), operation.kept))
                    << "a stored record was lost";
            }
        }
    }
}

TEST(WriteFailure, OpenAndCloseReportAUserCountThatCannotBeWritten) {
    std::string path = scratch_path("fault_open_close");
    // A one-field relation image whose lock byte starts at 0x02.
    put_file_bytes(path, relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}}, 0x02));
    WriteFault fault;
    // Target 0 fails the first write of rel_open, and the open is refused.
    fault.arm(0, false);
    EXPECT_EQ(rel_open(path.c_str(), fault), nullptr);
    EXPECT_EQ(rel_status, RS_CANNOT_WRITE);
    // The failed open leaves the lock byte as the image had it.
    EXPECT_EQ(file_byte(path, HDR_LOCK_BYTE), 0x02);
    fault.disarm();
    Relation* relation = rel_open(path.c_str(), fault);
    ASSERT_NE(relation, nullptr);
    // The reopened handle's close has its first write cut short to half its length.
    fault.arm(0, true);
    EXPECT_EQ(rel_close(relation), -1);
    EXPECT_EQ(rel_status, RS_CANNOT_WRITE);
    // A second close of the same pointer reports RS_BAD_RELATION rather than trying again, so the
    // failed close released the handle anyway.
    EXPECT_EQ(rel_close(relation), -1) << "the handle is gone all the same";
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    // 0x03 is the value the successful open left in the lock byte. The close's cut-short write did
    // not change it.
    EXPECT_EQ(file_byte(path, HDR_LOCK_BYTE), 0x03)
        << "the count stays as the failed write left it";
}

}  // namespace
