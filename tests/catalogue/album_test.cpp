/*
 * Checks the album layer over the engine: the built-in empty image holds the expected bytes, opens
 * with the album field layout and index keys, counts as an album catalogue only when unaltered,
 * stores albums in both index orders, and maps style and media names to codes and back. Each
 * engine test writes the image into a fresh file through catalogue_path, works on it with rel_open
 * and friends, and removes the file at the end. The byte at offset 1 is read directly to see each
 * open raise it by one and each close lower it again.
 */
#include "catalogue/album.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/schema_image.h"
#include "engine/check.h"
#include "engine/compare.h"
#include "engine/relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// The process id in the name keeps concurrent runs of this binary from sharing a file; every call
// rewrites the whole image, so a leftover file from an earlier case starts empty again.
std::string catalogue_path(const std::string& leaf) {
    std::string path = ::testing::TempDir() + "albumry_" + std::to_string(::getpid()) + "_" + leaf;
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    EXPECT_EQ(file_write_at(file, 0, SCHEMA_IMAGE.data(), SCHEMA_IMAGE.size()),
              static_cast<long>(SCHEMA_IMAGE.size()));
    file_close(file);
    return path;
}

// Reads through a handle of its own, so the value is what is on disk while the engine still holds
// the relation open.
std::uint8_t lock_byte(const std::string& path) {
    HFILE file = file_open(path.c_str(), OF_READ);
    std::uint8_t value = 0;
    file_read_at(file, 1, &value, 1);
    file_close(file);
    return value;
}

// Copying at most size - 1 bytes into a zeroed record leaves the last byte 0, so a long title or
// artist is cut short but still terminated.
AlbumRecord album(const char* title, const char* artist) {
    AlbumRecord record{};
    std::strncpy(record.album_title, title, sizeof record.album_title - 1);
    std::strncpy(record.artist, artist, sizeof record.artist - 1);
    return record;
}

// Only the listed pieces are compared; bytes between them are not checked by this test.
TEST(SchemaImage, HoldsTheEmptyCatalogueByteForByte) {
    struct Piece {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } pieces[] = {
        {0, {0x28, 0x04, 0x22, 0, 0, 0,    0xA0, 0,    0, 0, 0xBD, 0, 0, 0, 0, 0, 0,
             0,    1,    0,    0, 0, 0x0A, 0,    0x02, 0, 0, 0,    0, 0, 0, 0, 0, 0}},
        {34, {0x0A, 0, 0, 's', 'e', 'q', '_', 'n', 'u', 'm', '|'}},
        {45, {0x00, 0x2D, 0x00, 'a'}},
        {60, {0x00, 0x2D, 0x00, 'a', 'r'}},
        {70, {0x00, 0x0F, 0x00, 'r'}},
        {84, {0x00, 0x0F, 0x00, 'l'}},
        {93, {0x00, 0x00, 0x01, 'c'}},
        {105, {0x01, 0x00, 0x00, 'r', 'e', 'l'}},
        {121, {0x01, 0x00, 0x00, 'n'}},
        {135, {0x01, 0x00, 0x00, 'r', 'e', 'c'}},
        {151, {0x01, 0x00, 0x00, 's', 't', 'y', 'l', 'e', '|'}},
        {160, {0x01, 0x01, 'i', 'x', '_', 'a', 'l', 'b', 'u', 'm', ':', 0x01, 0x00}},
        {173, {0x01, 0x01, 'i', 'x', '_', 'a', 'r', 't', 'i', 's', 't', ':', 0x02, 0x00}},
        {187, {0x0D, 0x0A}},
    };
    // Each piece's offset plus its length has to stay within SCHEMA_IMAGE, or the end iterator
    // would run past the image.
    for (const Piece& piece : pieces) {
        std::vector<std::uint8_t> actual(SCHEMA_IMAGE.begin() + piece.offset,
                                         SCHEMA_IMAGE.begin() + piece.offset + piece.bytes.size());
        EXPECT_EQ(actual, piece.bytes) << "at offset " << piece.offset;
    }
}

TEST(SchemaImage, OpensWithTheAlbumLayout) {
    std::string path = catalogue_path("layout");
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    // One open raises the byte from 0x04 to 0x05; the close below must bring it back to 0x04.
    EXPECT_EQ(lock_byte(path), 0x05);
    EXPECT_EQ(state_of(relation).record_length, ALBUM_RECORD_LENGTH);
    EXPECT_EQ(state_of(relation).data_start, 189u);
    // Each offset is the previous one plus that field's size: comments start at 124 and, being 256
    // bytes, end at 380 where release_date begins; the 2-byte numbers then follow at 382, 384 and
    // 386.
    const std::uint16_t offsets[] = {0, 4, 49, 94, 109, 124, 380, 382, 384, 386};
    const char* names[] = {"seq_num",  "album_title",  "artist",     "record_ref",   "label",
                           "comments", "release_date", "num_tracks", "record_media", "style"};
    ASSERT_EQ(state_of(relation).field_count, 10);
    for (int field = 0; field < 10; ++field) {
        EXPECT_EQ(state_of(relation).field_offset[field], offsets[field]) << names[field];
        EXPECT_STREQ(state_of(relation).field_name[field], names[field]);
    }
    EXPECT_EQ(state_of(relation).field_type[FIELD_SEQ_NUM], FT_SERIAL);
    EXPECT_EQ(state_of(relation).field_size[FIELD_COMMENTS], 256);
    EXPECT_STREQ(state_of(relation).index_name[IX_ALBUM], "ix_album");
    EXPECT_STREQ(state_of(relation).key_spec[IX_ALBUM], "001001");
    EXPECT_STREQ(state_of(relation).key_spec[IX_ARTIST], "001002");
    EXPECT_EQ(state_of(relation).dups_flag[IX_ARTIST], 1);
    EXPECT_EQ(rel_count(relation), 0);
    EXPECT_EQ(rel_status, RS_OK);
    EXPECT_EQ(rel_close(relation), 0);
    EXPECT_EQ(lock_byte(path), 0x04);
    std::remove(path.c_str());
}

TEST(AlbumRelation, OnlyTheAlbumLayoutIsAnAlbumCatalogue) {
    // Each row changes one byte of the empty catalogue; the engine opens every one.
    struct Case {
        const char* what;
        // Because 0 marks the untouched image, byte 0 of the image itself cannot be altered
        // through this table.
        std::size_t offset;  // 0: the image as it is
        std::uint8_t value;
        bool album;
    };
    // Every row except the first must be rejected even though the engine still opens it, so
    // is_album_relation has to look at the layout, not merely at whether the file opens.
    const Case cases[] = {
        {"the empty catalogue", 0, 0, true},
        {"comments of 268 bytes: records of 400", 94, 0x0C, false},
        {"nine fields: records of 386 bytes", 22, 9, false},
        {"seq_num a long, not a serial", 34, FT_LONG, false},
        {"release_date unsigned", 105, FT_USHORT, false},
        {"ix_artist keyed on the label", 185, FIELD_LABEL, false},
        {"ix_album only", 24, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = catalogue_path("layout");
        // The same leaf name is reused for every case; catalogue_path rewrites the image, so each
        // case changes only its own byte.
        if (c.offset != 0) {
            HFILE file = file_open(path.c_str(), OF_READWRITE);
            file_write_at(file, c.offset, &c.value, 1);
            file_close(file);
        }
        Relation* relation = rel_open(path.c_str());
        ASSERT_NE(relation, nullptr) << rel_message;
        EXPECT_EQ(is_album_relation(relation), c.album);
        EXPECT_EQ(rel_close(relation), 0);
        std::remove(path.c_str());
    }
}

TEST(Catalogue, StoresAlbumsInTitleAndArtistOrder) {
    std::string path = catalogue_path("albums");
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr);
    AlbumRecord first = album("Kind of Blue", "Miles Davis");
    ASSERT_EQ(rel_add(relation, &first), 0);
    // rel_add fills in the serial field, counting from 1 per new album, so the third add yields 3.
    EXPECT_EQ(first.seq_num, 1);
    AlbumRecord second = album("Kind of Blue", "Another Band");  // the same title twice
    AlbumRecord third = album("abbey road", "Miles Davis");      // the same artist twice
    // Codes without a style box or media button must still be stored and read back unchanged,
    // which the loop below checks for serial 3.
    third.style = 11;                                            // no box, no name
    third.record_media = 4;
    ASSERT_EQ(rel_add(relation, &second), 0);
    ASSERT_EQ(rel_add(relation, &third), 0);
    EXPECT_EQ(third.seq_num, 3);

    auto in_order = [&](int index) {
        std::vector<std::string> seen;
        AlbumRecord record{};
        // The loop ends at the first non-zero status, which is what rel_select returns once it has
        // gone past the last record.
        for (int command = SEL_FIRST; rel_select(relation, index, &record, command, nullptr) == 0;
             command = SEL_NEXT) {
            seen.push_back(std::string(record.album_title) + "/" + record.artist);
            if (record.seq_num == 3) {
                EXPECT_EQ(record.style, 11);
                EXPECT_EQ(record.record_media, 4);
            }
        }
        return seen;
    };
    // Upper case sorts before lower case.
    std::vector<std::string> by_title = in_order(IX_ALBUM);
    ASSERT_EQ(by_title.size(), 3u);
    // Byte order puts 'a' after 'K', so the lower-case title comes last in title order.
    EXPECT_EQ(by_title[2], "abbey road/Miles Davis");
    std::vector<std::string> by_artist = in_order(IX_ARTIST);
    // The two Miles Davis albums share a key in ix_artist, allowed by its dups flag, and both sort
    // after Another Band.
    EXPECT_EQ(by_artist[0], "Kind of Blue/Another Band");
    EXPECT_EQ(rel_close(relation), 0);
    CheckResult check = check_relation_file(path.c_str());
    EXPECT_TRUE(check.consistent) << check.violation;
    std::remove(path.c_str());
}

TEST(Codes, NamesAndCodesBothWays) {
    EXPECT_EQ(style_codes().size(), 13u);
    EXPECT_EQ(media_codes().size(), 7u);
    struct Row {
        const char* name;
        std::int16_t style;
        std::int16_t media;
    } rows[] = {
        {"Rock (& Roll)", 1, 0},
        {"Spoken Word", 15, 0},
        {"R & B", 12, 0},
        {"Children's", 13, 0},
        {"Any Style", 0, 0},
        {"rock (& roll)", 0, 0},
        {"Any Media", 0, 0},
        {"Other - Non Defined", 0, 5},
        {"Reel-to-Reel Tape", 0, 8},
        {"Long Play Album - LP", 0, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(style_code_of(row.name), row.style) << row.name;
        EXPECT_EQ(media_code_of(row.name), row.media) << row.name;
    }
    // Every table entry must give its code back by name and its name back by code.
    for (const CodeName& entry : style_codes()) {
        EXPECT_EQ(style_code_of(entry.list_name), entry.code);
        EXPECT_STREQ(style_list_name(entry.code), entry.list_name);
    }
    EXPECT_STREQ(style_button(9), "Rap");
    EXPECT_STREQ(style_button(12), "R and B");
    for (int code : {0, 5, 10, 11, 16}) EXPECT_EQ(style_button(code), nullptr) << code;
    EXPECT_EQ(style_list_name(5), nullptr);
    EXPECT_STREQ(media_button(7), "Cass");
    EXPECT_STREQ(media_button(8), "R-R");
    // Unlike style_button, which returns null for a code without a box, media_button falls back to
    // "Other" for any code without a button, negative ones included.
    for (int code : {0, 1, 4, 5, 9, -3}) EXPECT_STREQ(media_button(code), "Other") << code;
    EXPECT_STREQ(media_list_name(2), "Extended Play - EP");
    EXPECT_EQ(media_list_name(1), nullptr);
}

}  // namespace
