// Albums as CSV rows: what a row shows, that every album the record can hold
// reads back as itself, and how medium, style and numbers are read.
#include "archive/csv/album_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive_fixture.h"

namespace {

// Copies what field_text returns for a fixed char array into a std::string, so fields compare and
// print as strings.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
    return std::string(field_text(field));
}

// album_from_row takes a vector of strings, so the CsvRow is copied into one.
std::vector<std::string> as_fields(const CsvRow& row) {
    return {row.begin(), row.end()};
}

// Every field as stored, but the serial and the bytes after a text's end.
std::string stored_fields(const AlbumRecord& album) {
    // Joins the nine fields with '|' into one string, so a failed comparison prints every field
    // side by side; numbers print as signed values, e.g. a release_date of -1 as "-1".
    return text_of(album.album_title) + "|" + text_of(album.artist) + "|" +
           text_of(album.record_ref) + "|" + text_of(album.label) + "|" + text_of(album.comments) +
           "|" + std::to_string(album.release_date) + "|" + std::to_string(album.num_tracks) + "|" +
           std::to_string(album.record_media) + "|" + std::to_string(album.style);
}

TEST(AlbumRow, ShowsTheAlbumAsTheQueryDialogDoes) {
    AlbumRecord album{};
    set_text(album.album_title, "Blue, \"Live\"");
    set_text(album.artist, "Caf\xE9 Tacvba");  // Latin-1, as older catalogues hold it
    set_text(album.comments, "Side one\r\nSide two");
    album.release_date = -1;  // typed as 65535
    album.num_tracks = 12;
    album.record_media = 3;
    album.style = 12;
    // The row holds the raw text with its quotes and commas, the Latin-1 é becomes the two UTF-8
    // bytes C3 A9, empty fields are empty strings, and the date -1 comes out as 65535, the
    // unsigned reading of its 16 bits.
    EXPECT_EQ(album_row(album), (CsvRow{"Blue, \"Live\"", "Caf\xC3\xA9 Tacvba", "", "",
                                        "Side one\r\nSide two", "65535", "12", "LP", "R and B"}));

    album.record_media = 5;
    album.style = 0;  // never chosen
    EXPECT_EQ(album_row(album)[7], "Other");
    EXPECT_EQ(album_row(album)[8], "");
    album.record_media = 4;  // codes without a name of their own go by number
    album.style = -7;
    EXPECT_EQ(album_row(album)[7], "4");
    EXPECT_EQ(album_row(album)[8], "-7");
}

TEST(AlbumRow, EveryAlbumReadsBackAsItself) {
    std::vector<AlbumRecord> albums;
    for (int i = 0; i < SAMPLE_ALBUMS; ++i) albums.push_back(sample_album(i));  // every code
    // The full album fills each text to its limit: a 44-byte title, an artist whose last two bytes
    // are one UTF-8 character, a 14-byte Latin-1 reference, a three-byte euro sign in the label
    // and 255 bytes of comments ending in a line break, with every number at an end of the 16-bit
    // range.
    AlbumRecord full{};
    set_text(full.album_title, std::string(44, 'T'));
    set_text(full.artist, std::string(42, 'a') + "\xC3\xA9");  // UTF-8 to the last byte
    set_text(full.record_ref, std::string(14, '\xE9'));        // Latin-1 that fills the field
    set_text(full.label, "\xE2\x82\xAC 1");
    set_text(full.comments, std::string(253, 'c') + "\r\n");
    full.release_date = -32768;
    full.num_tracks = 32767;
    full.record_media = -32768;
    full.style = 32767;
    albums.push_back(full);

    for (const AlbumRecord& album : albums) {
        SCOPED_TRACE(stored_fields(album));
        AlbumRecord back{};
        // The serial starts at 99, so the check that it comes back 0 shows album_from_row clears
        // it rather than leaving what was there.
        back.seq_num = 99;
        const RowProblem problem = album_from_row(as_fields(album_row(album)), back);
        EXPECT_EQ(problem.reason, "");
        // Comparing stored bytes requires Latin-1 that would not fit its field once in UTF-8, such
        // as the fourteen é of the reference (28 bytes in UTF-8), to come back as the same Latin-1
        // bytes.
        EXPECT_EQ(stored_fields(back), stored_fields(album));
        EXPECT_EQ(back.seq_num, 0);
    }
}

// Unlike the full reference above, "Caf\xE9" still fits its field as UTF-8 (five bytes), so it
// comes back converted rather than as the byte it was.
TEST(AlbumRow, ShortLatin1TextIsStoredInUtf8AsTypedTextIs) {
    AlbumRecord album{};
    set_text(album.artist, "Caf\xE9");
    AlbumRecord back{};
    EXPECT_EQ(album_from_row(as_fields(album_row(album)), back).reason, "");
    EXPECT_EQ(text_of(back.artist), "Caf\xC3\xA9");
}

// Names match without regard to case or surrounding blanks, in short or long form, and a number is
// taken as the code itself; an empty or blank field gives code 0.
TEST(AlbumRow, ReadsMediaAndStylesByEitherNameOrCode) {
    struct Case {
        const char* medium;
        const char* style;
        std::int16_t media_code;
        std::int16_t style_code;
    };
    const Case cases[] = {
        {"LP", "Rock", 3, 1},
        {"long play album - lp", "ROCK (& ROLL)", 3, 1},
        {" cass ", "r & b", 7, 12},
        {"Other", "Children's", 5, 13},
        {"Other - Non Defined", "kids", 5, 13},
        {"1", "10", 1, 10},
        {"", " ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.medium) + " / " + c.style);
        AlbumRecord album{};
        const RowProblem problem =
            album_from_row({"t", "a", "", "", "", "", "", c.medium, c.style}, album);
        EXPECT_EQ(problem.reason, "");
        EXPECT_EQ(album.record_media, c.media_code);
        EXPECT_EQ(album.style, c.style_code);
    }
}

TEST(AlbumRow, RefusesWhatTheAlbumCannotHold) {
    struct Case {
        std::vector<std::string> fields;
        const char* column;
        const char* reason;
    };
    // The first case has no column because a row with the wrong number of fields names none; the
    // date allows 0 to 65535 while the medium takes any signed 16-bit value; length messages count
    // characters but the limit is in bytes, as the five euro signs (15 bytes) show; in comments a
    // line break counts two, so 127 + 1 + 127 characters make 256.
    const Case cases[] = {
        {{"t", "a"}, nullptr, "2 fields where a row has 9"},
        {{"t", "a", "", "", "", "1971", "", "", "Any Style"},
         "style",
         "\"Any Style\" is not a style"},
        {{"t", "a", "", "", "", "", "", "8-track", ""}, "medium", "\"8-track\" is not a medium"},
        {{"t", "a", "", "", "", "", "", "32768", ""},
         "medium",
         "32768 is out of range (-32768 to 32767)"},
        {{"t", "a", "", "", "", "-1", "", "", ""}, "date", "-1 is out of range (0 to 65535)"},
        {{"t", "a", "", "", "", "", "1e3", "", ""}, "tracks", "\"1e3\" is not a number"},
        {{std::string(45, 'x'), "", "", "", "", "", "", "", ""},
         "title",
         "too long (45 characters; the field holds 44)"},
        {{"", "", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "", "", "", "",
          "", ""},
         "reference",
         "too long (its 5 characters take 15 bytes; the field holds 14)"},
        {{"", "", "", "", std::string(127, 'c') + "\n" + std::string(127, 'c'), "", "", "", ""},
         "comments",
         "too long (256 characters; the field holds 255, a line break counting two)"},
        {{"t", "Caf\xE9", "", "", "", "", "", "", ""}, "artist", "not UTF-8 text"},
        {{"one\ntwo", "", "", "", "", "", "", "", ""},
         "title",
         "a line break, which only comments may hold"},
        {{"", "", "", std::string("a\0b", 3), "", "", "", "", ""}, "label", "a NUL character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        AlbumRecord album{};
        const RowProblem problem = album_from_row(c.fields, album);
        // EXPECT_STREQ compares the C strings and also accepts both being null, as in the
        // field-count case.
        EXPECT_STREQ(problem.column, c.column);
        EXPECT_EQ(problem.reason, c.reason);
    }
}

TEST(AlbumRow, TheHeaderNamesTheColumns) {
    const CsvRow header = csv_header_row();
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.end()),
              (std::vector<std::string>{"title", "artist", "reference", "label", "comments", "date",
                                        "tracks", "medium", "style"}));
    // is_csv_header ignores case and blanks around the names but needs all nine in their order, so
    // a swapped pair or a short row is not a header.
    EXPECT_TRUE(is_csv_header({"Title", " ARTIST", "reference ", "label", "comments", "date",
                               "tracks", "medium", "style"}));
    EXPECT_FALSE(is_csv_header({"artist", "title", "reference", "label", "comments", "date",
                                "tracks", "medium", "style"}));
    EXPECT_FALSE(is_csv_header({"title", "artist"}));
}

}  // namespace
