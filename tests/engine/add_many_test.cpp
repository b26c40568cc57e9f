// Loading many records in one operation (rel_add_many) and the sort under
// the index build: every size and key order into an empty and a filled
// relation, by both ways of linking, against a model; the refusals that must
// leave the file as it was.
#include "engine/add_many.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/key_sort.h"
#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// ---- The sort ---------------------------------------------------------------

std::vector<std::uint32_t> sorted_positions(const std::vector<int>& keys) {
    std::vector<std::uint32_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0u);
    // stable_sort_records takes a three-way comparison (negative, zero, positive), not a less-than
    // predicate. Since positions start as 0..n-1, stability shows as equal keys keeping ascending
    // positions; for example, keys {3, 1, 3} give {1, 0, 2}.
    stable_sort_records(positions, [&keys](std::uint32_t a, std::uint32_t b) {
        return keys[a] < keys[b] ? -1 : (keys[a] > keys[b] ? 1 : 0);
    });
    return positions;
}

TEST(StableSortRecords, OrdersLikeStableSortForEveryShapeOfInput) {
    std::mt19937 random(7);
    std::vector<int> shuffled(500);
    // Keys drawn from 0..19 over 500 items give every key many repeats, so stability is tested on
    // long runs of equal keys.
    for (int& key : shuffled) key = static_cast<int>(random() % 20);
    std::vector<int> ascending(100), descending(100), two_runs;
    std::iota(ascending.begin(), ascending.end(), 0);
    // Filling through reverse iterators puts 0 last, so the keys descend from 99 to 0.
    std::iota(descending.rbegin(), descending.rend(), 0);
    for (int key = 0; key < 60; ++key) two_runs.push_back(key);
    // A second ascending run, 0, 2, ..., 78, whose values interleave with those of the first run,
    // 0..59.
    for (int key = 0; key < 40; ++key) two_runs.push_back(key * 2);
    const struct {
        const char* name;
        std::vector<int> keys;
    } cases[] = {
        {"empty", {}},
        {"one", {5}},
        {"two in order", {1, 2}},
        {"two reversed", {2, 1}},
        {"ascending", ascending},
        {"descending", descending},
        {"all equal", std::vector<int>(50, 3)},
        {"two sorted runs", two_runs},
        {"random with repeats", shuffled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> expected(c.keys.size());
        std::iota(expected.begin(), expected.end(), 0u);
        // The reference is std::stable_sort over the same starting positions, so any reordering of
        // equal keys by stable_sort_records shows as a mismatch.
        std::stable_sort(expected.begin(), expected.end(),
                         [&c](std::uint32_t a, std::uint32_t b) { return c.keys[a] < c.keys[b]; });
        EXPECT_EQ(sorted_positions(c.keys), expected);
    }
}

TEST(StableSortRecords, AnOrderThatContradictsItselfLeavesAPermutation) {
    // As a comparison does when a key read fails half-way through the sort.
    std::mt19937 random(11);
    for (std::size_t count : {5u, 13u, 100u, 1000u}) {
        std::vector<std::uint32_t> items(count);
        std::iota(items.begin(), items.end(), 0u);
        // The comparison ignores its arguments and returns -1, 0 or 1 at random, so the resulting
        // order is meaningless; the test checks only that each position survives exactly once.
        stable_sort_records(items, [&random](std::uint32_t, std::uint32_t) {
            return static_cast<int>(random() % 3) - 1;
        });
        // Sorting the result back must give 0..count-1; a position that was lost or duplicated
        // would break this.
        std::sort(items.begin(), items.end());
        for (std::uint32_t i = 0; i < count; ++i) ASSERT_EQ(items[i], i) << "of " << count;
    }
}

// ---- Loads ------------------------------------------------------------------

std::vector<KeyedRecord> records_with_keys(const std::vector<std::int32_t>& keys) {
    std::vector<KeyedRecord> records(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        records[i].key = keys[i];
        // Each label is n followed by the index modulo 1000, cut to the label's size by snprintf,
        // giving every loaded record a payload besides its key.
        std::snprintf(records[i].label, sizeof records[i].label, "n%u",
                      static_cast<unsigned>(i % 1000));
    }
    return records;
}

std::vector<std::int32_t> keys_of_order(const char* order, std::size_t count) {
    std::vector<std::int32_t> keys(count);
    // Seeding by count gives each size its own random keys, yet the same keys on every run. Random
    // keys fall in 0..49, so sizes above 50 must repeat keys.
    std::mt19937 random(static_cast<unsigned>(count) * 31 + 5);
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        if (std::strcmp(order, "ascending") == 0) keys[i] = n;
        // Negated indices give 0, -1, -2, ..., strictly descending keys.
        if (std::strcmp(order, "descending") == 0) keys[i] = -n;
        if (std::strcmp(order, "random") == 0) keys[i] = static_cast<std::int32_t>(random() % 50);
        if (std::strcmp(order, "equal") == 0) keys[i] = 7;
    }
    return keys;
}

// Crosses 2 fill levels, 2 ways of linking, 6 sizes and 4 key orders: 96 loads, each into a fresh
// relation.
TEST(AddMany, EverySizeAndOrderIntoEmptyAndFilledRelationsByBothWaysOfLinking) {
    const std::vector<std::int32_t> existing_keys = {20, 7, 3, 7, 40};
    for (std::size_t existing : {0u, 5u}) {
        for (Linking linking : {Linking::build_all, Linking::one_at_a_time}) {
            for (std::size_t count : {1u, 2u, 3u, 7u, 100u, 1000u}) {
                for (const char* order : {"ascending", "descending", "random", "equal"}) {
                    const bool build = linking == Linking::build_all;
                    SCOPED_TRACE(std::to_string(count) + " " + order + " into " +
                                 std::to_string(existing) + (build ? ", built" : ", each linked"));
                    KeyedRelation keyed("add_many");
                    // The existing keys hold 7 twice, so a filled relation already contains equal
                    // keys before the load adds to them.
                    for (std::size_t i = 0; i < existing; ++i) keyed.add(existing_keys[i]);
                    Relation* relation = keyed.relation();
                    // The next serial is read from the file header before the load, as the base
                    // for the serials the load must hand out.
                    const std::uint32_t serial_before = file_u32(keyed.path(), HDR_NEXT_SERIAL);
                    const std::vector<std::int32_t> keys = keys_of_order(order, count);
                    std::vector<KeyedRecord> records = records_with_keys(keys);

                    ASSERT_EQ(add_many(relation, records.data(), static_cast<std::uint32_t>(count),
                                       linking),
                              0)
                        << rel_message;
                    EXPECT_EQ(rel_status, RS_OK);
                    ASSERT_EQ(check_failure(keyed.path()), "");
                    const std::uint32_t total = static_cast<std::uint32_t>(existing + count);
                    EXPECT_EQ(num_records_of(state_of(relation)), total);
                    EXPECT_EQ(state_of(relation).current_record, total)
                        << "the last record is current";
                    // The load uses one serial per record, so the header's next serial moves on by
                    // exactly count.
                    EXPECT_EQ(file_u32(keyed.path(), HDR_NEXT_SERIAL), serial_before + count);
                    for (std::size_t i = 0; i < count; ++i) {
                        // The k-th record of the buffer gets serial_before + k. With 5 existing
                        // records holding serials 1..5, serial_before is 6 and the first loaded
                        // record gets 6.
                        ASSERT_EQ(records[i].serial, static_cast<std::int32_t>(serial_before + i))
                            << "serials in buffer order, also in the caller's buffer";
                    }

                    // The model: every key once, in order; equal keys stand in
                    // slot (= serial) order where the indexes are built.
                    std::vector<std::int32_t> model(existing_keys.begin(),
                                                    existing_keys.begin() + existing);
                    model.insert(model.end(), keys.begin(), keys.end());
                    std::sort(model.begin(), model.end());
                    const std::vector<KeyedRecord> by_key = records_in_order(relation, 0);
                    ASSERT_EQ(by_key.size(), model.size());
                    for (std::size_t i = 0; i < model.size(); ++i) {
                        ASSERT_EQ(by_key[i].key, model[i]) << "position " << i;
                        // Only the building way of linking promises that equal keys sit in serial
                        // order; one-at-a-time linking is checked for key order alone.
                        if (build && i > 0 && by_key[i - 1].key == by_key[i].key) {
                            ASSERT_LT(by_key[i - 1].serial, by_key[i].serial) << "position " << i;
                        }
                    }
                    // Index 1 must list serials 1..total with no gap, so the load continued
                    // exactly where the existing records stopped.
                    const std::vector<KeyedRecord> by_serial = records_in_order(relation, 1);
                    ASSERT_EQ(by_serial.size(), total);
                    for (std::uint32_t i = 0; i < total; ++i) {
                        ASSERT_EQ(by_serial[i].serial, static_cast<std::int32_t>(i + 1));
                    }
                }
            }
        }
    }
}

TEST(AddMany, TextKeysStandInTheOrderOfCompareRecords) {
    // Texts that share prefixes of every length, end early and hold bytes
    // above 127, in fields shorter and longer than the part of a text the
    // build sorts on before it compares whole keys, one of them under an
    // unknown type code; the checker proves the order of every index.
    const std::string path = scratch_path("add_texts");
    // Field type 42 is the unknown type code. A leading 1 in an index marks one that accepts equal
    // keys, as 0 marks the unique index further down.
    put_file_bytes(path, relation_image({{FT_CHAR, 7, "short"},
                                         {FT_CHAR, 17, "middle"},
                                         {FT_CHAR, 45, "long"},
                                         {42, 20, "odd"},
                                         {FT_CHAR, 21, "past"}},
                                        {{1, "by_short", {0}},
                                         {1, "by_middle_long", {1, 2}},
                                         {1, "by_long", {2}},
                                         {1, "by_odd", {3}},
                                         {1, "by_past", {4}}}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    // Byte 0 ends a text early; 0x80 and 0xFF are bytes above 127, and 0x7F sits just below them.
    const unsigned char alphabet[] = {0, 'a', 'b', 'z', 0x7F, 0x80, 0xFF};
    const unsigned seed = 1959;
    std::mt19937 random(seed);
    const std::size_t length = state_of(relation).record_length;
    std::vector<unsigned char> records(800 * length);
    // The first record is filled with random alphabet bytes over its whole length.
    for (std::size_t i = 0; i < length; ++i) records[i] = alphabet[random() % sizeof alphabet];
    for (std::size_t at = length; at < records.size(); at += length) {
        // The record before it, changed from a random place on.
        std::memcpy(&records[at], &records[at - length], length);
        // From a random start, every 1st to 8th byte is redrawn, so neighbouring records share a
        // prefix of random length and differ after it.
        for (std::size_t i = random() % length; i < length; i += 1 + random() % 8) {
            records[at + i] = alphabet[random() % sizeof alphabet];
        }
    }
    // The records are raw bytes laid out at record_length apart and passed straight to
    // rel_add_many.
    ASSERT_EQ(rel_add_many(relation, records.data(), 800), 0) << rel_message;
    // The seed is printed so that a failing set of records can be rebuilt.
    EXPECT_EQ(check_failure(path), "") << "seed " << seed;
    rel_close(relation);
}

TEST(AddMany, NoRecordsIsDoneWithoutTouchingTheFile) {
    KeyedRelation keyed("add_none");
    keyed.add(4);
    const std::vector<unsigned char> before = file_bytes(keyed.path());
    KeyedRecord unused{};
    // A real record is passed, so that only the zero count decides the outcome. The call must
    // succeed and leave every byte of the file as it was.
    EXPECT_EQ(rel_add_many(keyed.relation(), &unused, 0), 0);
    EXPECT_EQ(rel_status, RS_OK);
    EXPECT_EQ(file_bytes(keyed.path()), before);
}

// A relation whose index refuses equal keys: records {key, label}.
struct UniqueRecord {
    std::int32_t key;
    char label[4];
};

TEST(AddMany, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> keys;  // loaded into a relation that holds 10 and 20
        std::function<void(const std::string& path)> before;
        int status;
    };
    // The first two cases are refused by the unique index, even where the duplicate lies only
    // within the load itself. The last two damage the file between the adds and the load.
    const std::vector<Case> cases = {
        {"a key the index holds", {30, 20}, nullptr, RS_DUPLICATE},
        {"a key the load repeats", {31, 32, 31}, nullptr, RS_DUPLICATE},
        {"a program that ended left the temporary lock",
         {33},
         [](const std::string& path) {
             // Sets the LK_TEMP bit in the lock byte while the relation is still open.
             poke_byte(path, HDR_LOCK_BYTE, file_byte(path, 1) | LK_TEMP);
         },
         RS_TEMP_ABANDONED},
        {"num_records counts slots past the end of the file",
         {34},
         [](const std::string& path) { poke_u32(path, HDR_NUM_RECORDS, 5); },
         RS_CORRUPT_INDEX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch_path("add_refused");
        put_file_bytes(path, relation_image({{FT_LONG, 0, "key"}, {FT_CHAR, 4, "label"}},
                                            {{0, "unique_key", {0}}}));
        Relation* relation = rel_open(path.c_str());
        ASSERT_NE(relation, nullptr) << rel_message;
        for (std::int32_t key : {10, 20}) {
            UniqueRecord record{key, "old"};
            ASSERT_EQ(rel_add(relation, &record), 0) << rel_message;
        }
        if (c.before) c.before(path);
        // The snapshot is taken after the damage, so only bytes written by the load could make the
        // comparison fail.
        const std::vector<unsigned char> before = file_bytes(path);
        std::vector<UniqueRecord> records;
        for (std::int32_t key : c.keys) records.push_back({key, "new"});

        EXPECT_EQ(
            rel_add_many(relation, records.data(), static_cast<std::uint32_t>(records.size())), -1);
        EXPECT_EQ(rel_status, c.status) << rel_message;
        EXPECT_EQ(file_bytes(path), before) << "not a byte written";
        rel_close(relation);
    }

    // A key-only relation: its records are bare int32 keys, so an array of ints serves as the
    // buffer.
    const std::string path = scratch_path("add_refused");
    put_file_bytes(path, relation_image({{FT_LONG, 0, "key"}}, {{0, "unique_key", {0}}}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr);
    std::int32_t keys[] = {2, 1, 3};
    // Keys 2, 1 and 3 differ from each other, and the relation starts empty, so the unique index
    // accepts the whole load.
    EXPECT_EQ(rel_add_many(relation, keys, 3), 0) << "distinct keys pass: " << rel_message;
    EXPECT_EQ(rel_add_many(relation, nullptr, 1), -1);
    EXPECT_EQ(rel_status, RS_NULL_RECORD);
    rel_close(relation);
    EXPECT_EQ(rel_add_many(relation, keys, 1), -1) << "a closed handle";
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    // After the refusals, the file must still pass the checker with the three loaded keys.
    EXPECT_EQ(check_failure(path), "");
}

}  // namespace
