/*
 * Tests the file checker. A sound relation of keys 1..7 is damaged one way at a time, by poking
 * header words, link fields, balance bytes or key bytes straight into the file. Each damage must
 * produce a violation text that contains the expected words, and the undamaged file must produce
 * none. A second test reads the header summary of a one-record file and the text
 * describe_lock_byte gives for a lock byte.
 */
#include "engine/check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/format.h"
#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// Each damage to a sound file of keys 1..7 (a complete tree in index 0 with
// record 4 at the root) is named by the checker in plain words.
TEST(Checker, NamesTheFirstViolation) {
    // Gives the file offset of a field inside a record's slot. Slots are 42 bytes and record 1
    // starts at data_start, so record 4's field lies at data_start + 126 + field.
    auto link = [](KeyedRelation& keyed, std::uint32_t record, std::uint32_t field) {
        return state_of(keyed.relation()).data_start + (record - 1) * 42 + field;
    };
    struct Row {
        const char* what;
        std::function<void(KeyedRelation&)> damage;
        const char* words;
    };
    Row rows[] = {
        {"nothing", [](KeyedRelation&) {}, ""},
        {"root pointer 0", [](KeyedRelation& k) { poke_u32(k.path(), HDR_ROOTS, 0); },
         "index 0 (by_key) is empty, but there are 7 records"},
        {"root pointer past the end", [](KeyedRelation& k) { poke_u32(k.path(), HDR_ROOTS, 9); },
         "index 0 (by_key): the root pointer names record 9, outside records 1..7"},
        {"root with a parent",
         [&](KeyedRelation& k) { poke_u32(k.path(), link(k, 4, LINK_PARENT), 1); },
         "the root, record 4, names record 1 as its parent"},
        {"left link past the end",
         [&](KeyedRelation& k) { poke_u32(k.path(), link(k, 1, LINK_LEFT), 8); },
         "the left link of record 1 names record 8, outside records 1..7"},
        {"balance out of range",
         [&](KeyedRelation& k) { poke_byte(k.path(), link(k, 3, LINK_BALANCE), '?'); },
         "record 3 has balance character '?' (0x3F), outside '<'..'>'"},
        {"balance that miscounts",
         [&](KeyedRelation& k) { poke_byte(k.path(), link(k, 3, LINK_BALANCE), 0x80 | '<'); },
         "record 3 has balance character '<' (0x3C), but its subtrees hold 0 (left) and 0 (right)"},
        {"wrong parent", [&](KeyedRelation& k) { poke_u32(k.path(), link(k, 5, LINK_PARENT), 2); },
         "record 5 is the left child of record 6 but names record 2 as its parent"},
        {"wrong side bit",
         [&](KeyedRelation& k) { poke_byte(k.path(), link(k, 7, LINK_BALANCE), '='); },
         "record 7 is the right child of record 6 but its side bit says left"},
        {"a cycle", [&](KeyedRelation& k) { poke_u32(k.path(), link(k, 1, LINK_LEFT), 4); },
         "record 4 is reached twice (again as the left child of record 1)"},
        {"keys out of order",
         [&](KeyedRelation& k) {
             // Record 1's key lies after two link blocks, one per index. Setting it to 9 puts
             // record 1 after record 2 in key order while the tree still has it first.
             poke_u32(k.path(), link(k, 1, 2 * LINK_BLOCK_SIZE + offsetof(KeyedRecord, key)), 9);
         },
         "record 2 sorts before record 1 but follows it in the tree"},
        {"a record in no tree",
         [](KeyedRelation& k) {
             std::vector<unsigned char> bytes = file_bytes(k.path());
             // A copy of the last slot whose link blocks are empty, balance '='.
             bytes.insert(bytes.end(), bytes.end() - KEYED_SLOT_LENGTH, bytes.end());
             const std::size_t slot = bytes.size() - KEYED_SLOT_LENGTH;
             // The copied slot's two link blocks are zeroed except their balance bytes, which
             // become '=', so record 8 has no children and no parent.
             for (std::uint32_t i = 0; i < 2 * LINK_BLOCK_SIZE; ++i) {
                 bytes[slot + i] = i % LINK_BLOCK_SIZE == LINK_BALANCE ? '=' : 0;
             }
             // Raising the header count to 8 makes the copy a record that the checker must find in
             // the tree.
             put_u32(&bytes[HDR_NUM_RECORDS], 8);
             put_file_bytes(k.path(), bytes);
         },
         "index 0 (by_key): record 8 is not reached from the root"},
        {"truncated",
         [](KeyedRelation& k) { truncate_file(k.path(), file_bytes(k.path()).size() - 1); },
         "the file ends inside the record area"},
        {"not a relation", [](KeyedRelation& k) { poke_byte(k.path(), 0, 'X'); },
         "the relation cannot be loaded: Relation is not in KT 4.0 format"},
    };
    for (const Row& row : rows) {
        KeyedRelation keyed("checker");
        for (int key = 1; key <= 7; ++key) keyed.add(key);
        row.damage(keyed);
        std::string violation = check_failure(keyed.path());
        // An empty expectation demands no violation at all; otherwise the expected words need only
        // appear somewhere inside the checker's text.
        if (std::string(row.words).empty()) {
            EXPECT_EQ(violation, "") << row.what;
        } else {
            EXPECT_NE(violation.find(row.words), std::string::npos)
                << row.what << ": " << violation;
        }
    }
}

TEST(Checker, SummarisesTheHeader) {
    KeyedRelation keyed("checker_summary");
    keyed.add(5);
    CheckResult result = check_relation_file(keyed.path().c_str());
    EXPECT_TRUE(result.consistent);
    EXPECT_TRUE(result.header_read);
    EXPECT_EQ(result.summary.num_records, 1u);
    EXPECT_EQ(result.summary.next_serial, 2u);
    EXPECT_EQ(result.summary.index_count, 2);
    EXPECT_EQ(result.summary.roots[1], 1u);
    EXPECT_EQ(result.summary.lock_byte, 1) << "the fixture's own open";
    // These two lock bytes put the user count in the low bits and the two lock flags in the top
    // bits: 0xC1 is 0x80 | 0x40 | 1.
    EXPECT_EQ(describe_lock_byte(0xC1), "1 user, temporary lock set, exclusive lock set");
    EXPECT_EQ(describe_lock_byte(0x05), "5 users, no temporary lock, no exclusive lock");
}

}  // namespace
