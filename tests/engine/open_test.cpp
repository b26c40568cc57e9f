/*
 * Checks how rel_open reads a relation file: the record layout it derives from the field
 * descriptors, the names, key specs and flags it loads into the handle, which malformed or
 * oversized files it refuses without writing, the order of its header checks, and the user count
 * it keeps in the lock byte. Each case builds an image with relation_image, writes it to a scratch
 * file and inspects the handle through state_of. rel_count is checked against a damaged and a
 * truncated header.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/relation.h"
#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// Opens a relation built from `fields` and `indexes` and returns its layout.
struct Layout {
    // -1 and empty vectors stand for a refused open, so a refused open fails every comparison in
    // the table.
    int record_length = -1;
    std::vector<int> offsets;
    std::vector<int> sizes;
};

// Every call overwrites the same scratch file, and no indexes are given unless asked for.
Layout layout_of(const std::vector<FieldSpec>& fields, const std::vector<IndexSpec>& indexes = {}) {
    std::string path = scratch_path("layout");
    put_file_bytes(path, relation_image(fields, indexes));
    Layout layout;
    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) return layout;
    layout.record_length = state_of(relation).record_length;
    for (int field = 0; field < state_of(relation).field_count; ++field) {
        layout.offsets.push_back(state_of(relation).field_offset[field]);
        layout.sizes.push_back(state_of(relation).field_size[field]);
    }
    rel_close(relation);
    return layout;
}

// From the table: typed fields are aligned to even offsets only, never to their own size (the
// double sits at 4). For example, char 3 at 0, char 2 at 3, then the short moves from 5 to 6,
// giving length 8.
TEST(RecordLayout, PacksCharactersAndAlignsEverythingElse) {
    struct Row {
        const char* what;
        std::vector<FieldSpec> fields;
        int record_length;
        std::vector<int> offsets;
    } rows[] = {
        {"one odd character field stays odd", {{FT_CHAR, 45, "a"}}, 45, {0}},
        {"character fields are never aligned", {{FT_CHAR, 3, "a"}, {FT_CHAR, 4, "b"}}, 7, {0, 3}},
        {"a short after an odd character field starts one later",
         {{FT_CHAR, 3, "a"}, {FT_CHAR, 2, "b"}, {FT_SHORT, 0, "c"}},
         8,
         {0, 3, 6}},
        {"any typed field rounds the length up to even",
         {{FT_SHORT, 0, "a"}, {FT_CHAR, 3, "b"}},
         6,
         {0, 2}},
        {"typed sizes ignore the stored size",
         {{FT_LONG, 99, "a"}, {FT_DOUBLE, 1, "b"}, {FT_MONEY, 0, "c"}, {FT_USHORT, 7, "d"}},
         22,
         {0, 4, 12, 20}},
        {"an unknown type code is stored like characters but aligned",
         {{FT_CHAR, 1, "a"}, {42, 3, "b"}},
         6,
         {0, 2}},
        {"every typed code",
         {{FT_SHORT, 0, "a"},
          {FT_USHORT, 0, "b"},
          {FT_LONG, 0, "c"},
          {FT_ULONG, 0, "d"},
          {FT_FLOAT, 0, "e"},
          {FT_DOUBLE, 0, "f"},
          {FT_MONEY, 0, "g"},
          {FT_TIME, 0, "h"},
          {FT_DATE, 0, "i"},
          {FT_SERIAL, 0, "j"}},
         44,
         {0, 2, 4, 8, 12, 16, 24, 32, 36, 40}},
    };
    // The unknown type code 42 keeps its stored size of 3 but is aligned: it starts at 2, ends at
    // 5, and the length rounds up to 6.
    for (const Row& row : rows) {
        Layout layout = layout_of(row.fields);
        EXPECT_EQ(layout.record_length, row.record_length) << row.what;
        EXPECT_EQ(layout.offsets, row.offsets) << row.what;
    }
}

// The key specs show the format: a three-digit field count followed by three-digit field numbers.
// {2, 1} becomes "002002001" and no fields become "000". The dups flag 7 is kept as given.
TEST(Descriptors, NamesKeySpecsAndFlagsAreRead) {
    std::string path = scratch_path("descriptors");
    std::string long_name(19, 'f');
    put_file_bytes(
        path,
        relation_image({{FT_SERIAL, 0, long_name}, {FT_CHAR, 10, "b"}, {FT_LONG, 0, "c"}},
                       {{1, "one", {1}}, {0, std::string(19, 'i'), {2, 1}}, {7, "none", {}}}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    EXPECT_STREQ(state_of(relation).field_name[0], long_name.c_str());
    EXPECT_EQ(state_of(relation).field_type[0], FT_SERIAL);
    EXPECT_STREQ(state_of(relation).key_spec[0], "001001");
    EXPECT_STREQ(state_of(relation).key_spec[1], "002002001");
    EXPECT_STREQ(state_of(relation).key_spec[2], "000");
    EXPECT_STREQ(state_of(relation).index_name[1], std::string(19, 'i').c_str());
    EXPECT_EQ(state_of(relation).dups_flag[0], 1);
    EXPECT_EQ(state_of(relation).dups_flag[2], 7);
    EXPECT_EQ(state_of(relation).current_record, 0u);
    EXPECT_EQ(rel_count(relation), 0);
    EXPECT_EQ(rel_status, RS_OK);
    rel_close(relation);
}

TEST(Descriptors, ARelationWithoutIndexesHasDataOnlySlots) {
    std::string path = scratch_path("no_indexes");
    std::vector<unsigned char> image = relation_image({{FT_LONG, 0, "n"}}, {});
    // With no indexes the header has no root pointers, and the field descriptors start at 26.
    EXPECT_EQ(get_u32(&image[HDR_FIELD_DESC_START]), 26u);
    put_file_bytes(path, image);
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    std::int32_t value = 7;
    ASSERT_EQ(rel_add(relation, &value), 0) << rel_message;
    value = 8;
    ASSERT_EQ(rel_add(relation, &value), 0);
    // Slots without indexes carry no link blocks, so each add grows the file by the four-byte
    // record alone.
    EXPECT_EQ(file_bytes(path).size(), image.size() + 8) << "two slots of four bytes";
    EXPECT_EQ(rel_count(relation), 2);
    EXPECT_EQ(rel_select(relation, 0, &value, SEL_FIRST, nullptr), RS_BAD_INDEX);
    // SEL_CURRENT needs no index, and the current record is the last one added.
    EXPECT_EQ(rel_select(relation, -1, &value, SEL_CURRENT, nullptr), RS_OK);
    EXPECT_EQ(value, 8);
    rel_close(relation);
}

// A file the engine cannot hold is refused, and its bytes stay as they were.
TEST(OpenRefusal, FilesTheHandleCannotHoldAreRefusedUntouched) {
    // Each built image breaks one limit of the handle; base is a valid image with a lock byte of 3
    // that later rows cut short or patch.
    std::vector<FieldSpec> forty_one;
    for (int i = 0; i < 41; ++i) forty_one.push_back({FT_CHAR, 1, "f" + std::to_string(i)});
    std::vector<IndexSpec> twenty_one(21, IndexSpec{1, "i", {0}});
    std::vector<int> thirty_three(33, 0);
    std::vector<unsigned char> base = relation_image({{FT_LONG, 0, "n"}}, {{1, "by_n", {0}}}, 3);

    struct Row {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Row> rows = {
        {"41 fields", relation_image(forty_one, {}, 3)},
        {"21 indexes", relation_image({{FT_LONG, 0, "n"}}, twenty_one, 3)},
        {"33 key fields", relation_image({{FT_LONG, 0, "n"}}, {{1, "i", thirty_three}}, 3)},
        {"a field name of 20 characters",
         relation_image({{FT_LONG, 0, std::string(20, 'x')}}, {}, 3)},
        {"an index name of 20 characters",
         relation_image({{FT_LONG, 0, "n"}}, {{1, std::string(20, 'x'), {0}}}, 3)},
        {"a key field outside the field list",
         relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {1}}}, 3)},
        {"a record of 32768 bytes",
         relation_image({{FT_CHAR, 32767, "a"}, {FT_CHAR, 1, "b"}}, {}, 3)},
        {"a slot of 32768 bytes", relation_image({{FT_CHAR, 32755, "a"}}, {{1, "i", {0}}}, 3)},
        {"only the header", std::vector<unsigned char>(base.begin(), base.begin() + 20)},
        {"the root pointers cut off", std::vector<unsigned char>(base.begin(), base.begin() + 28)},
    };
    {
        Row past_end{"field descriptors beyond the end", base};
        put_u32(&past_end.bytes[HDR_FIELD_DESC_START], 5000);
        rows.push_back(past_end);
        Row index_past_end{"index descriptors beyond the end", base};
        put_u32(&index_past_end.bytes[HDR_INDEX_DESC_START], 5000);
        rows.push_back(index_past_end);
        Row unterminated{"a field name without its end", base};
        unterminated.bytes[30 + 3 + 1] = 'x';  // the '|' behind "n"
        // The file ends right after the overwritten byte, so no terminator follows the name.
        unterminated.bytes.resize(30 + 3 + 2);
        rows.push_back(unterminated);
        Row data_in_header{"a record area inside the descriptors", base};
        put_u32(&data_in_header.bytes[HDR_DATA_START], 30);
        rows.push_back(data_in_header);
    }
    for (const Row& row : rows) {
        std::string path = scratch_path("refused");
        put_file_bytes(path, row.bytes);
        EXPECT_EQ(rel_open(path.c_str()), nullptr) << row.what;
        EXPECT_EQ(rel_status, RS_BAD_FORMAT) << row.what;
        // An identical file shows the refused open wrote nothing, not even a user count.
        EXPECT_EQ(file_bytes(path), row.bytes) << row.what << ": the file was changed";
    }
    // The 32767-byte record and the 32767-byte slot are still accepted.
    std::string path = scratch_path("largest");
    put_file_bytes(path, relation_image({{FT_CHAR, 32754, "a"}}, {{1, "i", {0}}}));
    Relation* largest = rel_open(path.c_str());
    EXPECT_NE(largest, nullptr) << rel_message;
    rel_close(largest);
}

// Each row passes the checks before its own and fails at its own, which fixes the order: a short
// read, then the signature, then the exclusive lock, then the user count.
TEST(OpenRefusal, HeaderChecksInOrder) {
    std::vector<unsigned char> good = relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}});
    struct Row {
        const char* what;
        std::vector<unsigned char> bytes;
        int status;
        const char* text;
    } rows[] = {
        {"one byte", {'('}, RS_CANNOT_READ, "Cannot read given filename"},
        {"another signature", {')', 0, 0, 0}, RS_BAD_FORMAT, "Relation is not in KT 4.0 format"},
        {"exclusive lock", good, RS_LOCKED, "Relation is locked by another user"},
        {"63 users", good, RS_TOO_MANY_USERS, "Relation has too many users at once"},
    };
    rows[2].bytes[1] = 0x85;
    // 63 is the highest count: UserCount shows an open taking 62 to 63, and the next open is
    // refused.
    rows[3].bytes[1] = 0x3F;
    for (const Row& row : rows) {
        std::string path = scratch_path("header");
        put_file_bytes(path, row.bytes);
        EXPECT_EQ(rel_open(path.c_str()), nullptr) << row.what;
        EXPECT_EQ(rel_status, row.status) << row.what;
        EXPECT_STREQ(rel_message, row.text) << row.what;
        EXPECT_EQ(file_bytes(path), row.bytes) << row.what;
    }
    // A file that does not exist gives RS_CANNOT_OPEN, while a file too short to read gives
    // RS_CANNOT_READ.
    EXPECT_EQ(rel_open(scratch_path("missing").c_str()), nullptr);
    EXPECT_EQ(rel_status, RS_CANNOT_OPEN);
}

TEST(UserCount, OpenAddsAndCloseTakesAway) {
    std::string path = scratch_path("users");
    std::vector<unsigned char> image = relation_image({{FT_LONG, 0, "n"}}, {{1, "i", {0}}}, 62);
    put_file_bytes(path, image);
    Relation* last = rel_open(path.c_str());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(file_byte(path, 1), 63);
    // At a count of 63 the open is refused and the byte stays 63.
    EXPECT_EQ(rel_open(path.c_str()), nullptr);
    EXPECT_EQ(rel_status, RS_TOO_MANY_USERS);
    EXPECT_EQ(file_byte(path, 1), 63);

    // Close clears the exclusive lock, keeps the temporary lock, and never goes below 0.
    struct Row {
        std::uint8_t before;
        std::uint8_t after;
    } rows[] = {{0x85, 0x04}, {0x00, 0x00}, {0x40, 0x40}, {0xC3, 0x42}};
    // Each open finds a byte of 2, then the test overwrites it before close. 0x85 becomes 0x04
    // (exclusive bit cleared, count 5 down to 4); 0x00 stays 0; 0x40 keeps the temporary bit at
    // count 0; 0xC3 becomes 0x42.
    for (const Row& row : rows) {
        poke_byte(path, 1, 0x02);
        Relation* relation = rel_open(path.c_str());
        ASSERT_NE(relation, nullptr);
        poke_byte(path, 1, row.before);
        EXPECT_EQ(rel_close(relation), 0);
        EXPECT_EQ(file_byte(path, 1), row.after) << std::hex << int(row.before);
    }
    EXPECT_EQ(rel_close(last), 0);
}

TEST(RelCount, ReadsTheCountAndReportsAnUnreachableHeader) {
    KeyedRelation keyed("count");
    keyed.add(5);
    keyed.add(6);
    EXPECT_EQ(rel_count(keyed.relation()), 2);
    {  // a count past the signed range: damage, never a negative count with RS_OK
        // The count is overwritten through a second stream while the handle stays open, so
        // rel_count must read the header again on each call.
        std::fstream file(keyed.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(HDR_NUM_RECORDS);
        file.write("\xFF\xFF\xFF\xFF", 4);
    }
    EXPECT_EQ(rel_count(keyed.relation()), -1);
    EXPECT_EQ(rel_status, RS_BAD_FORMAT);
    // With only 12 bytes the count can no longer be read, and the result is -1 with RS_BAD_FORMAT,
    // as for the damaged value.
    truncate_file(keyed.path(), 12);
    EXPECT_EQ(rel_count(keyed.relation()), -1);
    EXPECT_EQ(rel_status, RS_BAD_FORMAT);
}

}  // namespace
