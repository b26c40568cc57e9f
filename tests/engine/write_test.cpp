/*
 * Tests the engine's add, update and delete by checking their results against the relation's
 * in-memory state, its file bytes and an in-order walk of the keys. Add assigns serials from a
 * counter in the file header, writes them back into the caller's buffer and cuts money fields to
 * hundredths. Delete fills the freed slot with the last record, so slot numbers, root pointers,
 * parent links and the current record have to follow the move. Update and delete act on the
 * current record that a select established. They also keep tracking it when another handle moves
 * or removes it, and they refuse duplicate keys in unique indexes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/tree.h"
#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

TEST(Add, FirstRecordGetsSerialOneAndFreshLinks) {
    KeyedRelation keyed("add_first");
    KeyedRecord record{};
    record.key = 9;
    // A serial the caller supplies is overwritten. The first record always gets 1, and the
    // header's next serial becomes 2.
    record.serial = 1234;
    ASSERT_EQ(rel_add(keyed.relation(), &record), 0);
    EXPECT_EQ(rel_status, RS_OK);
    EXPECT_EQ(record.serial, 1) << "the caller's buffer receives the serial";
    EXPECT_EQ(file_u32(keyed.path(), HDR_NEXT_SERIAL), 2u);
    EXPECT_EQ(num_records_of(state_of(keyed.relation())), 1u);
    EXPECT_EQ(root_of(state_of(keyed.relation()), 0), 1u);
    // With one record, it is the root of both index 0 and index 1.
    EXPECT_EQ(root_of(state_of(keyed.relation()), 1), 1u);
    for (int index = 0; index < 2; ++index) {
        // A fresh record's link blocks have no children and no parent, and '=' as their balance in
        // every index.
        LinkBlock block = link_block_of(state_of(keyed.relation()), 1, index);
        EXPECT_EQ(block.left, 0u);
        EXPECT_EQ(block.right, 0u);
        EXPECT_EQ(block.parent, 0u);
        EXPECT_EQ(block.balance, '=');
    }
    EXPECT_EQ(state_of(keyed.relation()).current_record, 1u);
    // A null record is refused only after one record exists, so the check is not tied to an empty
    // relation.
    EXPECT_EQ(rel_add(keyed.relation(), nullptr), -1);
    EXPECT_EQ(rel_status, RS_NULL_RECORD);
}

TEST(Add, MoneyIsCutToHundredthsAndSerialsShareOneNumber) {
    std::string path = scratch_path("money");
    put_file_bytes(
        path, relation_image({{FT_SERIAL, 0, "a"}, {FT_MONEY, 0, "amount"}, {FT_SERIAL, 0, "b"}},
                             {{1, "by_amount", {1}}}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr);
    // The record is 16 bytes: a 4-byte serial, an 8-byte double for the money field, and a second
    // 4-byte serial.
    ASSERT_EQ(state_of(relation).record_length, 16);  // a at 0, amount at 4, b at 12
    struct Row {
        double given;
        double stored;
    } rows[] = {
        {0.29, 0.28},  // 0.29 × 100.0 lies just below 29
        {-0.29, -0.28},
        {12.5, 12.5},
        {21474836.47, 21474836.47},  // the largest amount that is cut
        {21474836.468, 21474836.46},
        {-21474836.468, -21474836.46},
        {21474836.48, 21474836.48},  // outside the range: left as it is
        {-21474836.48, -21474836.48},
        {1e12, 1e12},
    };
    // Serials run 1, 2, … across the rows. After the 9 rows the header's next serial is 10, and
    // the NaN record takes 10.
    std::int32_t serial = 1;
    for (const Row& row : rows) {
        unsigned char buffer[16] = {};
        // The amount is written into the caller's buffer, and add writes the stored value back to
        // the same bytes.
        std::memcpy(buffer + 4, &row.given, 8);
        ASSERT_EQ(rel_add(relation, buffer), 0);
        double amount;
        std::memcpy(&amount, buffer + 4, 8);
        // Amounts are cut toward zero, not rounded. For example, 0.29 × 100.0 truncates to 28 and
        // gives 0.28, and -0.29 gives -0.28. Amounts beyond ±21474836.47, such as 21474836.48 and
        // 1e12, are stored unchanged.
        EXPECT_DOUBLE_EQ(amount, row.stored) << row.given;
        EXPECT_EQ(get_u32(buffer), static_cast<std::uint32_t>(serial));
        EXPECT_EQ(get_u32(buffer + 12), static_cast<std::uint32_t>(serial)) << "both serial fields";
        ++serial;
    }
    EXPECT_EQ(file_u32(path, HDR_NEXT_SERIAL), static_cast<std::uint32_t>(serial));
    // NaN passes through add without error and stays NaN.
    double nan = std::nan("");
    unsigned char buffer[16] = {};
    std::memcpy(buffer + 4, &nan, 8);
    ASSERT_EQ(rel_add(relation, buffer), 0);
    double kept;
    std::memcpy(&kept, buffer + 4, 8);
    EXPECT_TRUE(std::isnan(kept));
    rel_close(relation);
}

TEST(Delete, TheLastSlotOnlyLowersTheCount) {
    KeyedRelation keyed("delete_last");
    keyed.add(1);
    keyed.add(2);
    std::size_t length = file_bytes(keyed.path()).size();
    ASSERT_EQ(state_of(keyed.relation()).current_record, 2u);
    // Record 2 is current as the last one added. Deleting the last slot moves nothing, and the
    // count drops from 2 to 1.
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
    EXPECT_EQ(num_records_of(state_of(keyed.relation())), 1u);
    EXPECT_EQ(file_bytes(keyed.path()).size(), length) << "the file is never shortened";
    // The file keeps its length, and add writes the next record into the freed slot 2. An empty
    // report from check_failure confirms the file's structure afterwards.
    EXPECT_EQ(keyed.add(3), 2u) << "the next add reuses the slot";
    EXPECT_EQ(file_bytes(keyed.path()).size(), length);
    EXPECT_EQ(check_failure(keyed.path()), "");
}

TEST(Delete, MovesTheLastRecordIntoTheGap) {
    KeyedRelation keyed("delete_first");
    keyed.add(2);  // record 1, the root of index 0
    keyed.add(1);  // record 2
    keyed.add(3);  // record 3
    ASSERT_EQ(state_of(keyed.relation()).current_record, 3u);
    // Sets the current record directly to slot 1 (key 2, the root of index 0). The SEL_CURRENT
    // select with index -1 then reads it into the buffer.
    make_current(state_of(keyed.relation()), 1);
    KeyedRecord record{};
    ASSERT_EQ(rel_select(keyed.relation(), -1, &record, SEL_CURRENT, nullptr), RS_OK);
    // A global choice of which neighbour replaces a removed node with two children. Here it makes
    // the in-order successor (key 3, record 3) take the root's place before record 3 is moved into
    // the gap.
    even_removal_side = -1;  // the even root is replaced by its successor, record 3
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
    EXPECT_EQ(num_records_of(state_of(keyed.relation())), 2u);
    EXPECT_EQ(keyed.key_of(1), 3) << "the former record 3 is record 1";
    // Record 3 was both the successor made current and the last slot. After it moves into slot 1,
    // the current record, the root of index 0 and its child's parent link must all say 1.
    EXPECT_EQ(state_of(keyed.relation()).current_record, 1u)
        << "the successor made current moved along";
    EXPECT_EQ(root_of(state_of(keyed.relation()), 0), 1u) << "and is reached from the root pointer";
    EXPECT_EQ(link_block_of(state_of(keyed.relation()), 2, 0).parent, 1u) << "and from its child";
    EXPECT_EQ(check_failure(keyed.path()), "");
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{1, 3}));
}

TEST(Delete, TheOnlyRecordLeavesAnEmptyRelation) {
    KeyedRelation keyed("delete_only");
    keyed.add(1);
    KeyedRecord record{};
    record.key = 5;
    // A failed select leaves the current record as it was (record 1), so the delete that follows
    // still has a record to act on.
    EXPECT_EQ(rel_select(keyed.relation(), 0, &record, SEL_EQUAL, nullptr), RS_NOT_FOUND);
    // Deleting the only record leaves both roots and the current record at 0.
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
    EXPECT_EQ(rel_status, RS_OK);
    EXPECT_EQ(num_records_of(state_of(keyed.relation())), 0u);
    EXPECT_EQ(root_of(state_of(keyed.relation()), 0), 0u);
    EXPECT_EQ(root_of(state_of(keyed.relation()), 1), 0u);
    EXPECT_EQ(state_of(keyed.relation()).current_record, 0u);
    EXPECT_EQ(check_failure(keyed.path()), "");
}

TEST(UpdateDelete, NeedACurrentRecord) {
    KeyedRelation keyed("no_current");
    keyed.add(1);
    // Clears the current record directly in the handle's state, without a select.
    state_of(keyed.relation()).current_record = 0;
    std::vector<unsigned char> before = file_bytes(keyed.path());
    KeyedRecord record{};
    // Both calls are refused before they write anything, as the unchanged file bytes show.
    EXPECT_EQ(rel_update(keyed.relation(), &record), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_EQ(rel_delete(keyed.relation(), 0), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_STREQ(rel_message, "Current record required for operation");
    EXPECT_EQ(file_bytes(keyed.path()), before);
}

TEST(Update, RelinksTheRecordUnderItsNewKey) {
    KeyedRelation keyed("update_key");
    for (int key : {10, 20, 30, 40}) keyed.add(key);
    KeyedRecord record{};
    record.key = 20;
    ASSERT_EQ(rel_select(keyed.relation(), 0, &record, SEL_EQUAL, nullptr), RS_OK);
    std::uint32_t current = state_of(keyed.relation()).current_record;
    // Changing the key of the record selected at 20 to 35 moves it within index 0. It stays in the
    // same slot, and it stays current.
    record.key = 35;
    ASSERT_EQ(rel_update(keyed.relation(), &record), 0) << rel_message;
    EXPECT_EQ(state_of(keyed.relation()).current_record, current);
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{10, 30, 35, 40}));
    EXPECT_EQ(check_failure(keyed.path()), "");
    // A null record is reported as RS_NULL_RECORD even though a current record exists.
    EXPECT_EQ(rel_update(keyed.relation(), nullptr), -1);
    EXPECT_EQ(rel_status, RS_NULL_RECORD);
}

TEST(Unique, DuplicateKeysAreRefusedOnlyInUniqueIndexes) {
    // Index 1 orders by serial and is unique; update writes serials as given.
    KeyedRelation keyed("unique");
    keyed.add(1);
    // The two records both have key 1 and get serials 1 and 2.
    keyed.add(1);  // equal keys in index 0, which allows them
    std::vector<unsigned char> before = file_bytes(keyed.path());
    KeyedRecord record{};
    // Add checks unique indexes using the serial field as the caller gave it. Serial 2 clashes
    // with the second record, so the add is refused and the file stays unchanged.
    record.serial = 2;  // probed as given, before the serial is assigned
    EXPECT_EQ(rel_add(keyed.relation(), &record), -1);
    EXPECT_EQ(rel_status, RS_DUPLICATE);
    EXPECT_EQ(file_bytes(keyed.path()), before) << "a refused add changes nothing";
    ASSERT_EQ(rel_select(keyed.relation(), 1, &record, SEL_FIRST, nullptr), RS_OK);
    ASSERT_EQ(record.serial, 1);
    record.key = 7;
    // Update writes the serial as given, so keeping serial 1 on the record that already has it
    // passes the unique check.
    ASSERT_EQ(rel_update(keyed.relation(), &record), 0) << "its own serial is no duplicate";
    record.serial = 2;
    // Serial 2 belongs to the second record, so the update is refused with a duplicate status.
    EXPECT_EQ(rel_update(keyed.relation(), &record), -1) << "another record's serial is";
    EXPECT_EQ(rel_status, RS_DUPLICATE);
    EXPECT_STREQ(rel_message, "Addition would violate a nodups idx");
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{1, 7}));
    EXPECT_EQ(check_failure(keyed.path()), "");
}

// Another handle's delete moves the last record; update and delete still act
// on the record this handle was shown, and refuse when it is gone.
TEST(UpdateDelete, FollowTheCurrentRecordMovedByAnotherHandle) {
    KeyedRelation keyed("moved_current");
    for (int key : {10, 20, 30}) keyed.add(key);
    Relation* other = rel_open(keyed.path().c_str());
    KeyedRecord shown{};
    ASSERT_EQ(rel_select(other, 0, &shown, SEL_LAST, nullptr), RS_OK);
    ASSERT_EQ(shown.key, 30);
    // The other handle's current record is slot 3, which holds key 30.
    ASSERT_EQ(state_of(other).current_record, 3u);

    make_current(state_of(keyed.relation()), keyed.record_with_key(10));
    KeyedRecord record{};
    ASSERT_EQ(rel_select(keyed.relation(), -1, &record, SEL_CURRENT, nullptr), RS_OK);
    // The delete moves key 30 into slot 1, and the add then puts key 40 in the freed slot 3. The
    // other handle's remembered slot 3 now holds a different record.
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);  // 30 moves from slot 3 to slot 1
    keyed.add(40);                                  // and slot 3 now holds 40

    shown.key = 33;
    // The update lands on the record that was shown (30, now in slot 1), not on slot 3. The other
    // handle's current record follows it to slot 1.
    ASSERT_EQ(rel_update(other, &shown), 0) << rel_message;
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{20, 33, 40}));
    EXPECT_EQ(state_of(other).current_record, 1u);

    make_current(state_of(keyed.relation()), 1);
    ASSERT_EQ(rel_select(keyed.relation(), -1, &record, SEL_CURRENT, nullptr), RS_OK);
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);  // deletes 33 under the other handle
    // Once the shown record is deleted through the first handle, the other handle's delete is
    // refused as having no current record. Key 40, which was moved into slot 1, is left alone.
    EXPECT_EQ(rel_delete(other, 0), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{20, 40}));
    EXPECT_EQ(check_failure(keyed.path()), "");
    rel_close(other);
}

}  // namespace
