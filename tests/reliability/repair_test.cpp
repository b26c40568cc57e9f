// Repair: indexes rebuilt from the record data, every record and serial kept,
// exact duplicates dropped, next_serial raised, files in use refused.
#include "engine/repair.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/format.h"
#include "platform/file/file.h"
#include "tests/support/hooked_file_access.h"

namespace {

// A slot is two link blocks, one per index, followed by the raw album bytes; append_slot below
// builds slots in the same layout.
constexpr std::uint32_t SLOT_LENGTH = 2 * LINK_BLOCK_SIZE + sizeof(AlbumRecord);

// Record numbers count from 1 and the data area begins at the offset stored in the header, so
// record 1 starts exactly at that offset and record 24 starts just past the 23rd slot.
std::size_t slot_offset(const std::vector<unsigned char>& bytes, std::uint32_t record) {
    return get_u32(&bytes[HDR_DATA_START]) + (record - 1) * SLOT_LENGTH;
}

// index picks the link block, 0 for titles and 1 for artists as the damage labels use them, and
// link is a byte offset inside that block.
std::size_t link_offset(const std::vector<unsigned char>& bytes, std::uint32_t record, int index,
                        std::uint32_t link) {
    return slot_offset(bytes, record) + LINK_BLOCK_SIZE * index + link;
}

// A catalogue of 30 albums, 7 of them deleted again, so that slots have moved.
struct RepairFixture : ::testing::Test {
    std::string path = scratch_path("repair.rel");
    std::vector<AlbumRecord> albums;  // as stored, in slot order

    // Thirty albums are added and seven are deleted by exact title match, leaving 23 records.
    void SetUp() override {
        make_catalogue(path);
        std::mt19937 random(1234);
        add_albums(path, 30, "album ", random);
        Relation* relation = rel_open(path.c_str());
        ASSERT_NE(relation, nullptr);
        for (int number : {3, 17, 29, 0, 11, 22, 8}) {
            AlbumRecord key{};
            std::snprintf(key.album_title, sizeof key.album_title, "album %d", number);
            ASSERT_EQ(rel_select(relation, IX_ALBUM, &key, SEL_EQUAL, nullptr), RS_OK);
            ASSERT_EQ(rel_delete(relation, IX_ALBUM), 0) << rel_message;
        }
        rel_close(relation);
        // The slot order read back here is the reference that every later comparison expects
        // repair to preserve.
        albums = stored_albums(path);
        ASSERT_EQ(albums.size(), 23u);
    }

    // Repair's own status is not trusted alone: an independent full check of the file must also
    // pass.
    void expect_repaired(const RepairOutcome& outcome) {
        EXPECT_EQ(outcome.status, RS_OK) << rel_status_text(outcome.status);
        CheckResult check = check_relation_file(path.c_str());
        EXPECT_TRUE(check.consistent) << check.violation;
    }
};

// what labels the failure through SCOPED_TRACE; apply damages an in-memory copy of the file.
struct Damage {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
};

TEST_F(RepairFixture, RebuildsDamagedIndexesKeepingEveryRecordInItsSlot) {
    const std::vector<unsigned char> sound = file_bytes(path);
    // The first four bytes at HDR_ROOTS hold the title index's root record number; the artist root
    // follows at HDR_ROOTS + 4.
    const std::uint32_t root = get_u32(&sound[HDR_ROOTS]);
    const std::vector<Damage> damages = {
        {"title root pointer cleared", [](auto& bytes) { put_u32(&bytes[HDR_ROOTS], 0); }},
        {"a left link names the root (a cycle)",
         [root](auto& bytes) { put_u32(&bytes[link_offset(bytes, root, 0, LINK_LEFT)], root); }},
        {"a link names a record past the end",
         [](auto& bytes) { put_u32(&bytes[link_offset(bytes, 5, 1, LINK_RIGHT)], 9999); }},
        {"every artist balance character '?'",
         [](auto& bytes) {
             // Only records 1 to 23 exist after SetUp, so each loop touches every slot and nothing
             // past it.
             for (std::uint32_t record = 1; record <= 23; ++record) {
                 bytes[link_offset(bytes, record, 1, LINK_BALANCE)] = BAL_RIGHT2;
             }
         }},
        {"every title parent link cleared",
         [](auto& bytes) {
             for (std::uint32_t record = 1; record <= 23; ++record) {
                 put_u32(&bytes[link_offset(bytes, record, 0, LINK_PARENT)], 0);
             }
         }},
        {"every link block zero",
         [](auto& bytes) {
             for (std::uint32_t record = 1; record <= 23; ++record) {
                 // Both link blocks are zeroed, so repair can rebuild both indexes only from the
                 // album data itself.
                 std::fill_n(&bytes[slot_offset(bytes, record)], 2 * LINK_BLOCK_SIZE, 0);
             }
         }},
    };
    // Each damage starts from the same sound copy, so one case never leaves damage behind for the
    // next.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<unsigned char> bytes = sound;
        damage.apply(bytes);
        put_file_bytes(path, bytes);
        // A damage the checker did not detect would let the repair assertions pass without proving
        // anything.
        ASSERT_FALSE(check_relation_file(path.c_str()).consistent) << "the damage shows";

        // Not forced; the file has no open users, so repair should proceed.
        RepairOutcome outcome = repair_relation_file(path.c_str(), false);
        expect_repaired(outcome);
        EXPECT_EQ(outcome.records_before, 23u);
        EXPECT_EQ(outcome.records_after, 23u);
        EXPECT_EQ(outcome.duplicates_removed, 0u);
        std::vector<AlbumRecord> after = stored_albums(path);
        ASSERT_EQ(after.size(), albums.size());
        // Comparing slot by slot checks that repair rebuilt links around the records without
        // moving any of them.
        for (std::size_t slot = 0; slot < albums.size(); ++slot) {
            EXPECT_TRUE(same_album(after[slot], albums[slot])) << describe(albums[slot]);
        }
        EXPECT_EQ(file_bytes(path)[HDR_LOCK_BYTE], 0) << "the temporary lock is given back";
        // The test expects 31 here: repair leaves next_serial alone when it is already above every
        // serial in use.
        EXPECT_EQ(get_u32(&file_bytes(path)[HDR_NEXT_SERIAL]), 31u);
    }
}

TEST_F(RepairFixture, DropsAnExactDuplicateAndMovesTheRecordsBehindIt) {
    // As a delete's slot copy leaves it when the count is never lowered: the
    // last album twice. Behind it, one more album with a new serial, and one
    // that shares a serial with another but differs: both of those stay.
    std::vector<unsigned char> bytes = file_bytes(path);
    // Appends zeroed link blocks plus the record and raises the header count, as a writer would
    // without linking the record into either index.
    auto append_slot = [&bytes](const AlbumRecord& album) {
        std::vector<unsigned char> slot(2 * LINK_BLOCK_SIZE, 0);
        const auto* data = reinterpret_cast<const unsigned char*>(&album);
        slot.insert(slot.end(), data, data + sizeof album);
        bytes.insert(bytes.end(), slot.begin(), slot.end());
        put_u32(&bytes[HDR_NUM_RECORDS], get_u32(&bytes[HDR_NUM_RECORDS]) + 1);
    };
    std::mt19937 random(99);
    AlbumRecord fresh = random_album("fresh", random);
    // Serial 31 is new; next_serial is raised to 32 below, so the fresh album alone is not a
    // fault.
    fresh.seq_num = 31;
    // twin keeps the serial of albums[4] but differs in content, so it is not an exact duplicate
    // and must survive.
    AlbumRecord twin = changed_album(albums[4], random);
    // Cutting the file at the start of slot 24 drops anything past the 23rd slot, so the appended
    // slots become 24, 25 and 26.
    bytes.resize(slot_offset(bytes, 24));
    append_slot(albums.back());
    append_slot(fresh);
    append_slot(twin);
    put_u32(&bytes[HDR_NEXT_SERIAL], 32);
    put_file_bytes(path, bytes);

    RepairOutcome outcome = repair_relation_file(path.c_str(), false);
    expect_repaired(outcome);
    // Records before is 26, that is 23 plus the three appended slots.
    EXPECT_EQ(outcome.records_before, 26u);
    EXPECT_EQ(outcome.duplicates_removed, 1u);
    EXPECT_EQ(outcome.serials_shared, 1u) << "the twin is kept, and told";
    EXPECT_EQ(outcome.records_after, 25u);
    // With the exact duplicate in slot 24 dropped, fresh and twin each move up one slot, to 24 and
    // 25.
    std::vector<AlbumRecord> expected = albums;
    expected.push_back(fresh);
    expected.push_back(twin);
    std::vector<AlbumRecord> after = stored_albums(path);
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        EXPECT_TRUE(same_album(after[slot], expected[slot])) << "slot " << slot + 1;
    }
}

TEST_F(RepairFixture, RaisesNextSerialAboveEverySerial) {
    std::vector<unsigned char> bytes = file_bytes(path);
    // A value of 5 is below serials still in use, so a later add could reuse one.
    put_u32(&bytes[HDR_NEXT_SERIAL], 5);
    put_file_bytes(path, bytes);

    RepairOutcome outcome = repair_relation_file(path.c_str(), false);
    expect_repaired(outcome);
    EXPECT_EQ(outcome.next_serial_before, 5u);
    EXPECT_EQ(outcome.next_serial_after, 30u) << "the highest serial kept is 29";
    std::mt19937 random(5);
    // Adding through the engine after repair shows the raised value is the one actually used for
    // the next serial.
    std::vector<AlbumRecord> added = add_albums(path, 1, "after repair", random);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].seq_num, 30) << "a new album never takes a serial in use";
}

TEST_F(RepairFixture, CountedSlotsBeyondTheEndOfTheFileAreDropped) {
    std::vector<unsigned char> bytes = file_bytes(path);
    // The file ends 100 bytes into the 23rd slot, so the header still counts 23 slots while only
    // 22 are whole.
    bytes.resize(slot_offset(bytes, 23) + 100);  // the last slot cut short
    put_file_bytes(path, bytes);

    RepairOutcome outcome = repair_relation_file(path.c_str(), false);
    expect_repaired(outcome);
    EXPECT_EQ(outcome.slots_missing, 1u);
    EXPECT_EQ(outcome.records_after, 22u);
}

// A count, a temporary lock or an exclusive lock that crashes left behind
// does not stand in the way; a program that has the file open does.
TEST_F(RepairFixture, RefusesAFileInUseUnlessForced) {
    // Each byte is a lock state that a crashed program could leave; repair must proceed for all of
    // them.
    for (std::uint8_t lock_byte : {0x01, 0x04, 0x40, 0x80, 0xC5}) {
        SCOPED_TRACE(testing::Message() << "lock_byte 0x" << std::hex << int(lock_byte));
        std::vector<unsigned char> bytes = file_bytes(path);
        bytes[HDR_LOCK_BYTE] = lock_byte;
        // Clearing the title root gives repair real damage to rebuild.
        put_u32(&bytes[HDR_ROOTS], 0);
        put_file_bytes(path, bytes);

        RepairOutcome left_behind = repair_relation_file(path.c_str(), false);
        EXPECT_FALSE(left_behind.refused);
        expect_repaired(left_behind);
        EXPECT_EQ(left_behind.lock_byte, lock_byte);
        // Only the temporary-lock bit is cleared; every other bit is left as it was.
        EXPECT_EQ(file_bytes(path)[HDR_LOCK_BYTE], lock_byte & ~LK_TEMP)
            << "users and the exclusive lock stay for Blast";
    }

    std::vector<unsigned char> bytes = file_bytes(path);
    bytes[HDR_LOCK_BYTE] = 0;
    put_file_bytes(path, bytes);
    // A live open in this process is what must make an unforced repair refuse.
    Relation* open_elsewhere = rel_open(path.c_str());
    ASSERT_NE(open_elsewhere, nullptr);
    // The bytes are read again after the open so the refusal check compares against the header as
    // the open left it.
    bytes = file_bytes(path);
    put_u32(&bytes[HDR_ROOTS], 0);
    put_file_bytes(path, bytes);

    RepairOutcome refused = repair_relation_file(path.c_str(), false);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.status, RS_LOCKED);
    EXPECT_EQ(refused.live_users, 1u);
    // The whole file must match byte for byte, so a refusal may not even touch the lock byte.
    EXPECT_EQ(file_bytes(path), bytes) << "nothing written";

    RepairOutcome forced = repair_relation_file(path.c_str(), true);
    EXPECT_FALSE(forced.refused);
    expect_repaired(forced);
    rel_close(open_elsewhere);
}

TEST_F(RepairFixture, ARepairStoppedAtAnyWriteIsFinishedByTheNext) {
    std::vector<unsigned char> damaged = file_bytes(path);
    // The damage clears the artist root and appends a copy of slot 2, links included, as record
    // 24.
    put_u32(&damaged[HDR_ROOTS + 4], 0);
    damaged.resize(slot_offset(damaged, 24));
    std::vector<unsigned char> duplicate(damaged.begin() + slot_offset(damaged, 2),
                                         damaged.begin() + slot_offset(damaged, 3));
    damaged.insert(damaged.end(), duplicate.begin(), duplicate.end());
    put_u32(&damaged[HDR_NUM_RECORDS], 24);

    // A first run that never fails counts how many writes a full repair makes.
    int writes = 0;
    HookedFileAccess counting([&writes](FileCall call, std::size_t count) {
        if (call == FileCall::write) ++writes;
        return static_cast<long>(count);
    });
    put_file_bytes(path, damaged);
    repair_relation_file(path.c_str(), false, counting);
    const int total = writes;

    // Each pass fails exactly one of those writes, so every point where a repair can stop is
    // tried.
    for (int failing = 0; failing < total; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(total));
        put_file_bytes(path, damaged);
        int seen = 0;
        HookedFileAccess disk([&seen, failing](FileCall call, std::size_t count) -> long {
            // seen counts writes, so only the write numbered failing gets -1 and every other call
            // goes through whole.
            if (call == FileCall::write && seen++ == failing) return -1;
            return static_cast<long>(count);
        });
        RepairOutcome stopped = repair_relation_file(path.c_str(), false, disk);
        EXPECT_EQ(stopped.status, RS_CANNOT_WRITE);
        // If the stopped run left a nonzero lock byte, blast_file is called before the second
        // repair.
        if (file_bytes(path)[HDR_LOCK_BYTE] != 0) blast_file(path);

        RepairOutcome finished = repair_relation_file(path.c_str(), false);
        expect_repaired(finished);
        std::vector<AlbumRecord> after = stored_albums(path);
        // The result must be the original 23 albums in order: the duplicate dropped and nothing
        // else lost.
        ASSERT_EQ(after.size(), albums.size());
        for (std::size_t slot = 0; slot < albums.size(); ++slot) {
            EXPECT_TRUE(same_album(after[slot], albums[slot])) << describe(albums[slot]);
        }
    }
}

TEST(Repair, FilesItCannotTakeAreReported) {
    std::string missing = scratch_path("missing.rel");
    EXPECT_EQ(repair_relation_file(missing.c_str(), false).status, RS_CANNOT_OPEN);
    std::string text = scratch_path("text.rel");
    put_file_bytes(text, {'h', 'e', 'l', 'l', 'o'});
    // Even forced, a file that is not a catalogue is refused, and the next check shows its bytes
    // were left unchanged.
    EXPECT_EQ(repair_relation_file(text.c_str(), true).status, RS_BAD_FORMAT);
    EXPECT_EQ(file_bytes(text), (std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'}));
}

}  // namespace
