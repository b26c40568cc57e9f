/*
 * Tests rel_select through a relation with an int key and a label. They cover an empty relation,
 * the order in which arguments are checked, browsing from a fresh handle and past either end,
 * keyed searches over a group of equal keys, and a null key. Each case checks the returned status,
 * the buffer, and where it matters the handle's current record and the global rel_status and
 * rel_message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// The rest of the record is zeroed, so the same helper serves as a search key and as a buffer
// whose key shows whether a select wrote it.
KeyedRecord key_record(std::int32_t key) {
    KeyedRecord record{};
    record.key = key;
    return record;
}

TEST(Select, EmptyRelationFindsNothingAndLeavesTheBuffer) {
    KeyedRelation keyed("select_empty");
    // Runs every command code from SEL_FIRST to SEL_EQUAL; with no records, each one leaves the
    // buffer's 77 untouched.
    for (int command = SEL_FIRST; command <= SEL_EQUAL; ++command) {
        KeyedRecord buffer = key_record(77);
        EXPECT_EQ(rel_select(keyed.relation(), 0, &buffer, command, nullptr), RS_NOT_FOUND)
            << command;
        EXPECT_EQ(buffer.key, 77) << command;
    }
    EXPECT_STREQ(rel_message, "The specified record can't be found");
}

TEST(Select, ChecksComeInOrderAndLeaveEverythingAlone) {
    KeyedRelation keyed("select_checks");
    keyed.add(1);
    KeyedRecord buffer = key_record(42);
    struct Row {
        int index;
        int command;
        int status;
    } rows[] = {
        {0, 10, RS_BAD_COMMAND},       {0, -1, RS_BAD_COMMAND},     {2, 10, RS_BAD_INDEX},
        {-1, SEL_FIRST, RS_BAD_INDEX}, {2, SEL_NEXT, RS_BAD_INDEX},
    };
    // Row {2, 10} reports a bad index, not a bad command, so the index is checked before the
    // command; a failed check writes neither the buffer nor the current record.
    for (const Row& row : rows) {
        EXPECT_EQ(rel_select(keyed.relation(), row.index, &buffer, row.command, nullptr),
                  row.status)
            << row.index << " " << row.command;
        EXPECT_EQ(rel_status, row.status);
        EXPECT_EQ(buffer.key, 42);
        EXPECT_EQ(state_of(keyed.relation()).current_record, 1u) << "the current record stays";
    }
    // The last row failed on its index, so the message is the bad-index text.
    EXPECT_STREQ(rel_message, "A bad index number has been received");
    // The index and command are valid here, so only the null buffer is refused.
    EXPECT_EQ(rel_select(keyed.relation(), 0, nullptr, SEL_FIRST, nullptr), RS_NULL_RECORD);
}

TEST(Select, BrowsingFromOpeningAndPastTheEnds) {
    KeyedRelation keyed("select_browse");
    for (int key : {3, 1, 2}) keyed.add(key);
    Relation* relation = rel_open(keyed.path().c_str());  // a fresh handle: nothing current
    ASSERT_NE(relation, nullptr);
    KeyedRecord buffer{};
    // Index -1 is accepted with SEL_CURRENT, unlike with SEL_FIRST above; a fresh handle has
    // nothing current, so nothing is found.
    EXPECT_EQ(rel_select(relation, -1, &buffer, SEL_CURRENT, nullptr), RS_NOT_FOUND);
    EXPECT_EQ(rel_select(relation, 0, &buffer, SEL_NEXT, nullptr), RS_OK);
    EXPECT_EQ(buffer.key, 1) << "next with nothing current is the first";
    // A second handle on the same file keeps its own current record, so its PREVIOUS starts from
    // the end and is not affected by `relation`.
    Relation* other = rel_open(keyed.path().c_str());
    EXPECT_EQ(rel_select(other, 0, &buffer, SEL_PREVIOUS, nullptr), RS_OK);
    EXPECT_EQ(buffer.key, 3) << "previous with nothing current is the last";
    EXPECT_EQ(rel_select(other, 0, &buffer, SEL_PREVIOUS, nullptr), RS_OK);
    EXPECT_EQ(buffer.key, 2);
    EXPECT_EQ(rel_select(relation, 0, &buffer, SEL_LAST, nullptr), RS_OK);
    buffer.key = 99;
    // From the last record, NEXT fails but rereads that record into the buffer, overwriting the
    // 99.
    EXPECT_EQ(rel_select(relation, 0, &buffer, SEL_NEXT, nullptr), RS_NOT_FOUND);
    EXPECT_EQ(buffer.key, 3) << "past the end the last record is read again";
    EXPECT_EQ(rel_select(relation, -1, &buffer, SEL_CURRENT, nullptr), RS_OK);
    EXPECT_EQ(buffer.key, 3);
    // Index 1 orders by serial, and the first record in that order carries serial 1, the header's
    // initial next serial.
    EXPECT_EQ(rel_select(relation, 1, &buffer, SEL_FIRST, nullptr), RS_OK);
    EXPECT_EQ(buffer.serial, 1) << "index 1 orders by serial";
    rel_close(other);
    rel_close(relation);
}

TEST(Select, KeyedCommandsFindTheEndsOfGroupsOfEqualKeys) {
    KeyedRelation keyed("select_keyed");
    // Added out of order so that the equal keys do not sit in insertion order.
    const char* labels[] = {"two-a", "five", "two-b", "one", "two-c"};
    std::int32_t keys[] = {2, 5, 2, 1, 2};
    for (int i = 0; i < 5; ++i) keyed.add(keys[i], labels[i]);
    std::vector<std::string> group;  // the 2s in index order
    KeyedRecord buffer{};
    // Walks the whole index with FIRST and then NEXT until the status is nonzero, so `group` holds
    // the 2s in tree order, which need not be insertion order.
    for (int command = SEL_FIRST; rel_select(keyed.relation(), 0, &buffer, command, nullptr) == 0;
         command = SEL_NEXT) {
        if (buffer.key == 2) group.emplace_back(buffer.label, strnlen(buffer.label, 8));
    }
    ASSERT_EQ(group.size(), 3u);

    struct Row {
        int command;
        std::int32_t key;
        int status;
        std::int32_t found_key;
        std::string found_label;  // "" = any
    } rows[] = {
        {SEL_EQUAL, 2, RS_OK, 2, group.front()},
        {SEL_GREATER_EQUAL, 2, RS_OK, 2, group.front()},
        {SEL_LESS_EQUAL, 2, RS_OK, 2, group.back()},
        {SEL_GREATER, 2, RS_OK, 5, "five"},
        {SEL_LESS, 2, RS_OK, 1, "one"},
        {SEL_GREATER_EQUAL, 3, RS_OK, 5, "five"},
        {SEL_LESS_EQUAL, 0, RS_NOT_FOUND, 0, ""},
        {SEL_EQUAL, 3, RS_NOT_FOUND, 0, ""},
        {SEL_GREATER, 5, RS_NOT_FOUND, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.command) + " for " + std::to_string(row.key));
        KeyedRecord key = key_record(row.key);
        // Clearing the current record means a failed search has no record to read back, so the
        // buffer must keep its -7.
        state_of(keyed.relation()).current_record = 0;
        buffer = key_record(-7);
        ASSERT_EQ(rel_select(keyed.relation(), 0, &buffer, row.command, &key), row.status);
        if (row.status == RS_OK) {
            EXPECT_EQ(buffer.key, row.found_key);
            EXPECT_EQ(std::string(buffer.label, strnlen(buffer.label, 8)), row.found_label);
        } else {
            EXPECT_EQ(buffer.key, -7) << "nothing current: the buffer keeps what it held";
        }
    }
    // Next from the first 2 reaches the second and the third.
    KeyedRecord two = key_record(2);
    // EQUAL lands on the first 2, so NEXT must reach the others in group order.
    ASSERT_EQ(rel_select(keyed.relation(), 0, &buffer, SEL_EQUAL, &two), RS_OK);
    for (std::size_t i = 1; i < group.size(); ++i) {
        ASSERT_EQ(rel_select(keyed.relation(), 0, &buffer, SEL_NEXT, nullptr), RS_OK);
        EXPECT_EQ(std::string(buffer.label, strnlen(buffer.label, 8)), group[i]);
    }
}

TEST(Select, ANullKeyUsesTheBufferAsTheKey) {
    KeyedRelation keyed("select_null_key");
    keyed.add(10, "ten");
    keyed.add(20, "twenty");
    KeyedRecord buffer = key_record(15);
    // With a null key, the buffer's own key 15 is searched for, and the found record 20 replaces
    // it.
    ASSERT_EQ(rel_select(keyed.relation(), 0, &buffer, SEL_GREATER, nullptr), RS_OK);
    EXPECT_EQ(buffer.key, 20);
    EXPECT_STREQ(buffer.label, "twenty");
    // Not found: the current record (20) comes back into the buffer.
    buffer = key_record(30);
    // Nothing equals 30, so the current record from the previous select, key 20, is read back into
    // the buffer.
    EXPECT_EQ(rel_select(keyed.relation(), 0, &buffer, SEL_EQUAL, nullptr), RS_NOT_FOUND);
    EXPECT_EQ(buffer.key, 20);
}

}  // namespace
