/*
 * Tests the comparison helpers that order keys: compare_chars over bounded byte texts, typed
 * compares for signed and unsigned integers and NaN floats, copy_bounded, and compare_records,
 * which compares two raw record buffers by the key fields of an index according to each field's
 * type. The fixture builds a relation with one field of each type and opens it to get the field
 * offsets. It zeroes two 64-byte records, so any field a test does not set compares equal.
 */
#include "engine/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "relation_fixture.h"
#include "tests/support/open_relation_of.h"

namespace {

TEST(CompareChars, BytewiseSignedAndBounded) {
    struct Row {
        const char* first;
        const char* second;
        std::size_t size;
        int expected;
    } rows[] = {
        {"Abba", "abba", 10, -1},       {"abba", "Abba", 10, 1},    {"abc", "abcd", 10, -1},
        {"abcd", "abc", 10, 1},         {"abc", "abc", 10, 0},      {"", "", 10, 0},
        {"\xC9t\xE9", "Zappa", 10, -1},  // bytes 128-255 sort before letters
        {"0", "\x80", 10, 1},           {"abcdef", "abcxyz", 3, 0},  // equal over the whole bound
        {"abcX", "abcY", 3, 0},         {"", "\xFF", 10, -1},  // a text that ends sorts first, even
                                                               // before a negative byte
    };
    // compare_chars returns -1, 0 or 1. The rows show bytes compared as signed chars (0xC9 is
    // negative, so it sorts below 'Z'), the bound cutting the comparison short, and a text that
    // ends sorting first.
    for (const Row& row : rows) {
        EXPECT_EQ(compare_chars(row.first, row.second, row.size), row.expected)
            << row.first << " vs " << row.second;
    }
}

TEST(CompareTyped, SignsAndNaNs) {
    std::int16_t s1 = -1, s2 = 1;
    std::uint16_t u1 = 0xFFFF, u2 = 1;
    std::int32_t l1 = -1, l2 = 1;
    std::uint32_t ul1 = 0xFFFFFFFF, ul2 = 1;
    EXPECT_EQ(compare_short(&s1, &s2), -1);
    EXPECT_EQ(compare_ushort(&u1, &u2), 1);
    EXPECT_EQ(compare_long(&l1, &l2), -1);
    EXPECT_EQ(compare_ulong(&ul1, &ul2), 1);
    EXPECT_EQ(compare_long(&l2, &l2), 0);
    float nan_f = std::numeric_limits<float>::quiet_NaN(), one_f = 1.0f;
    double nan_d = std::nan(""), one_d = 1.0, two_d = 2.0;
    // A NaN on either side yields 1, so a NaN is never equal to anything, not even itself, and
    // both argument orders give the same answer.
    EXPECT_EQ(compare_float(&nan_f, &one_f), 1);
    EXPECT_EQ(compare_float(&one_f, &nan_f), 1);
    EXPECT_EQ(compare_double(&nan_d, &nan_d), 1);
    EXPECT_EQ(compare_double(&one_d, &two_d), -1);
    EXPECT_EQ(compare_double(&two_d, &two_d), 0);
}

TEST(CopyBounded, CopiesAtMostNAndTerminates) {
    char destination[8];
    std::memset(destination, 'x', sizeof destination);
    copy_bounded(destination, nullptr, 3);
    EXPECT_EQ(destination[0], 'x') << "a null source leaves the destination alone";
    // At most 3 characters are copied and a terminator follows them, so the 8-byte destination
    // reads as a 3-character string.
    copy_bounded(destination, "abcdef", 3);
    EXPECT_STREQ(destination, "abc");
    copy_bounded(destination, "ab", 3);
    EXPECT_STREQ(destination, "ab");
    // A null destination must be tolerated without a crash.
    copy_bounded(nullptr, "ab", 3);
}

// Records are compared in place by the fields and types the descriptors give.
class CompareRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = scratch_path("compare");
        // Fields: 0 short, 1 ushort, 2 long, 3 ulong, 4 double, 5 char[6], 6 serial, 7 code 42.
        put_file_bytes(path_, relation_image({{FT_SHORT, 0, "s"},
                                              {FT_USHORT, 0, "us"},
                                              {FT_LONG, 0, "l"},
                                              {FT_ULONG, 0, "ul"},
                                              {FT_DOUBLE, 0, "d"},
                                              {FT_CHAR, 6, "c"},
                                              {FT_SERIAL, 0, "id"},
                                              {42, 3, "raw"}},
                                             {{1, "s", {0}},
                                              {1, "us", {1}},
                                              {1, "l", {2}},
                                              {1, "ul", {3}},
                                              {1, "c_then_l", {5, 2}},
                                              {1, "nothing", {}},
                                              {1, "raw", {7}}}));
        relation_ = rel_open(path_.c_str());
        ASSERT_NE(relation_, nullptr) << rel_message;
        std::memset(first_, 0, sizeof first_);
        std::memset(second_, 0, sizeof second_);
    }
    void TearDown() override { rel_close(relation_); }

    // Writes the raw bytes of value at the field's offset in the opened relation, so the type
    // parameter sets the width: uint16_t for shorts, uint32_t for longs.
    template <typename T>
    void set(unsigned char* record, int field, T value) {
        std::memcpy(record + state_of(relation_).field_offset[field], &value, sizeof value);
    }
    // Compares the two fixture records by index number `index`, counted 0 to 6 in the image's
    // order.
    int compare(int index) { return compare_records(state_of(relation_), first_, second_, index); }

    std::string path_;
    Relation* relation_ = nullptr;
    unsigned char first_[64];
    unsigned char second_[64];
};

TEST_F(CompareRecords, DispatchesOnFieldType) {
    // The same bytes, 0xFFFF, compare below 1 as a short and above 1 as an unsigned short; fields
    // 2 and 3 do the same at 32 bits.
    set<std::uint16_t>(first_, 0, 0xFFFF);  // -1 as a short
    set<std::uint16_t>(second_, 0, 1);
    set<std::uint16_t>(first_, 1, 0xFFFF);  // 65535 as an unsigned short
    set<std::uint16_t>(second_, 1, 1);
    set<std::uint32_t>(first_, 2, 0xFFFFFFFF);
    set<std::uint32_t>(second_, 2, 1);
    set<std::uint32_t>(first_, 3, 0xFFFFFFFF);
    set<std::uint32_t>(second_, 3, 1);
    EXPECT_EQ(compare(0), -1);
    EXPECT_EQ(compare(1), 1);
    EXPECT_EQ(compare(2), -1);
    EXPECT_EQ(compare(3), 1);
    EXPECT_EQ(compare_field(state_of(relation_), first_, second_, 4), 0);
    set<double>(first_, 4, std::nan(""));
    // The NaN in the first record makes the comparison 1 in both directions.
    EXPECT_EQ(compare_field(state_of(relation_), first_, second_, 4), 1);
    EXPECT_EQ(compare_field(state_of(relation_), second_, first_, 4), 1);
    EXPECT_EQ(compare_field(state_of(relation_), first_, second_, 99), 0) << "no such field";
}

TEST_F(CompareRecords, SecondKeyFieldDecidesOnlyWhenTheFirstIsEqual) {
    std::memcpy(first_ + state_of(relation_).field_offset[5], "abcdef",
                6);  // fills the field, no NUL
    std::memcpy(second_ + state_of(relation_).field_offset[5], "abcdef", 6);
    set<std::int32_t>(first_, 2, 5);
    set<std::int32_t>(second_, 2, 7);
    // Index 4 keys on c, then l. Field c is equal over all 6 bytes, so l decides: 5 < 7 gives -1.
    EXPECT_EQ(compare(4), -1);
    std::memcpy(first_ + state_of(relation_).field_offset[5], "abcdeg", 6);
    // Now c differs, with 'g' above 'f', and gives 1 even though l still says less.
    EXPECT_EQ(compare(4), 1);
    EXPECT_EQ(compare(5), 0) << "an index without key fields finds everything equal";
    // 0x90 read as a signed char is negative, so it sorts below 'c' at the third byte.
    std::memcpy(first_ + state_of(relation_).field_offset[7], "ab\x90", 3);
    std::memcpy(second_ + state_of(relation_).field_offset[7], "abc", 3);
    EXPECT_EQ(compare(6), -1) << "unknown types compare as signed characters";
}

}  // namespace
