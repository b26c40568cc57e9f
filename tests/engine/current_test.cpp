// A handle's current record while other handles change the relation: it is
// followed by its serial number and its bytes, so that a select goes on from
// where the record is (or was), and an update or delete acts on exactly the
// record seen, or refuses and leaves everything as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

KeyedRecord record_of(std::int32_t key, const char* label) {
    KeyedRecord record{};
    record.key = key;
    std::strncpy(record.label, label, sizeof record.label);
    return record;
}

// Makes the record holding `key` current through `relation` and returns it.
KeyedRecord select_key(Relation* relation, std::int32_t key) {
    KeyedRecord found = record_of(key, "");
    EXPECT_EQ(rel_select(relation, 0, &found, SEL_EQUAL, nullptr), RS_OK) << key;
    return found;
}

TEST(CurrentRecord, ChangedElsewhereIsReadAsItStandsAndRefusesEdits) {
    KeyedRelation keyed("changed_elsewhere");
    for (int key : {10, 20, 30}) keyed.add(key, "old");
    Relation* other = rel_open(keyed.path().c_str());
    ASSERT_NE(other, nullptr);
    KeyedRecord seen = select_key(other, 20);
    const std::uint32_t current = state_of(other).current_record;

    KeyedRecord changed = select_key(keyed.relation(), 20);
    std::strncpy(changed.label, "new", sizeof changed.label);
    ASSERT_EQ(rel_update(keyed.relation(), &changed), 0);

    KeyedRecord edit = seen;
    edit.key = 25;
    EXPECT_EQ(rel_update(other, &edit), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_EQ(rel_delete(other, 0), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_EQ(state_of(other).current_record, current) << "a refusal leaves the current record";
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{10, 20, 30}));

    KeyedRecord now{};
    ASSERT_EQ(rel_select(other, 0, &now, SEL_CURRENT, nullptr), RS_OK);
    EXPECT_STREQ(now.label, "new") << "the same record, as it now stands";
    EXPECT_EQ(now.serial, seen.serial);
    rel_close(other);
}

TEST(CurrentRecord, DeletedElsewhereRefusesEditsAndStepsOnFromItsPlace) {
    KeyedRelation keyed("deleted_elsewhere");
    for (int key : {10, 20, 30, 40}) keyed.add(key);
    Relation* other = rel_open(keyed.path().c_str());
    ASSERT_NE(other, nullptr);
    select_key(other, 20);

    select_key(keyed.relation(), 20);
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);  // the last record moves into its slot
    EXPECT_EQ(rel_delete(other, 0), -1);
    EXPECT_EQ(rel_status, RS_NO_CURRENT);
    EXPECT_EQ(keyed.keys_in_order(), (std::vector<std::int32_t>{10, 30, 40}))
        << "nothing else deleted in its place";

    KeyedRecord record{};
    EXPECT_EQ(rel_select(other, 0, &record, SEL_CURRENT, nullptr), RS_NOT_FOUND);
    select_key(other, 30);
    select_key(keyed.relation(), 30);
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
    ASSERT_EQ(rel_select(other, 0, &record, SEL_NEXT, nullptr), RS_OK);
    EXPECT_EQ(record.key, 40) << "the next from where the deleted record stood";
    select_key(other, 40);
    select_key(keyed.relation(), 40);
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
    ASSERT_EQ(rel_select(other, 0, &record, SEL_PREVIOUS, nullptr), RS_OK);
    EXPECT_EQ(record.key, 10);
    rel_close(other);
}

// A search that finds nothing reads the current record again, wherever
// another handle's delete has moved it.
TEST(CurrentRecord, ASearchThatFindsNothingReadsTheMovedCurrentRecordAgain) {
    KeyedRelation keyed("not_found_moved");
    for (int key : {10, 20, 30}) keyed.add(key);
    Relation* other = rel_open(keyed.path().c_str());
    ASSERT_NE(other, nullptr);
    select_key(other, 30);  // slot 3
    select_key(keyed.relation(), 10);
    ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);  // 30 moves from slot 3 into slot 1
    KeyedRecord record = record_of(99, "");
    EXPECT_EQ(rel_select(other, 0, &record, SEL_EQUAL, nullptr), RS_NOT_FOUND);
    EXPECT_EQ(record.key, 30);
    EXPECT_EQ(state_of(other).current_record, 1u);
    rel_close(other);
}

TEST(CurrentRecord, FindRecordComesBackToExactlyTheBytesSeen) {
    KeyedRelation keyed("find_record");
    for (const char* label : {"a", "b", "c"}) keyed.add(7, label);
    keyed.add(3, "d");
    KeyedRecord wanted{};
    ASSERT_EQ(rel_select(keyed.relation(), 1, &wanted, SEL_FIRST, nullptr), RS_OK);
    ASSERT_EQ(rel_select(keyed.relation(), 1, &wanted, SEL_NEXT, nullptr), RS_OK);
    ASSERT_STREQ(wanted.label, "b") << "the second of three equal keys";
    KeyedRecord elsewhere{};
    ASSERT_EQ(rel_select(keyed.relation(), 0, &elsewhere, SEL_FIRST, nullptr), RS_OK);

    ASSERT_EQ(rel_find_record(keyed.relation(), 0, &wanted), RS_OK);
    KeyedRecord current{};
    ASSERT_EQ(rel_select(keyed.relation(), 0, &current, SEL_CURRENT, nullptr), RS_OK);
    EXPECT_EQ(std::memcmp(&current, &wanted, sizeof wanted), 0);

    KeyedRecord changed = wanted;
    std::strncpy(changed.label, "B", sizeof changed.label);
    ASSERT_EQ(rel_update(keyed.relation(), &changed), 0);
    EXPECT_EQ(rel_find_record(keyed.relation(), 0, &wanted), RS_NOT_FOUND);
    EXPECT_EQ(rel_find_record(keyed.relation(), 0, &changed), RS_OK);
    EXPECT_EQ(rel_find_record(keyed.relation(), 2, &changed), RS_BAD_INDEX);
}

// Another program cuts the file short under a handle that has it mapped:
// the next call reports the damage, the process goes on.
TEST(CurrentRecord, AFileCutShortUnderAReaderGivesAStatus) {
    KeyedRelation keyed("cut_short");
    for (int key = 0; key < 300; ++key) keyed.add(key);
    KeyedRecord record{};
    ASSERT_EQ(rel_select(keyed.relation(), 0, &record, SEL_LAST, nullptr), RS_OK);
    truncate_file(keyed.path(), 100);
    EXPECT_NE(rel_select(keyed.relation(), 0, &record, SEL_FIRST, nullptr), RS_OK);
    EXPECT_NE(rel_select(keyed.relation(), 0, &record, SEL_PREVIOUS, nullptr), RS_OK);
    EXPECT_EQ(rel_add(keyed.relation(), &record), -1);
}

}  // namespace
