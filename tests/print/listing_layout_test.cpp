// The listing's texts: the page header and the record line, column by column.
#include "print/listing/listing_layout.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

AlbumRecord album(std::string title, std::string artist, std::string label) {
    AlbumRecord record{};
    // Copies at most one byte less than the field, so the zero-initialised record keeps a
    // terminating zero.
    title.copy(record.album_title, sizeof record.album_title - 1);
    artist.copy(record.artist, sizeof record.artist - 1);
    label.copy(record.label, sizeof record.label - 1);
    return record;
}

TEST(PageHeader, CentresTheTitleAndEndsWithThePageNumber) {
    const std::string title = "Albumry Database Listing";
    // The 24-character title sits after 36 spaces, and 22 more spaces come before "Page N"; only
    // the page number's width varies.
    EXPECT_EQ(page_header(1), std::string(36, ' ') + title + std::string(22, ' ') + "Page 1");
    EXPECT_EQ(page_header(12), std::string(36, ' ') + title + std::string(22, ' ') + "Page 12");
}

TEST(RecordLine, PadsTitleArtistAndLabelToTheirColumns) {
    std::string line = record_line(album("Abbey Road", "The Beatles", "Apple"));
    // The title and artist are padded to 37 characters and the label to 15, each after a
    // separating space: 37+1+37+1+15 = 91.
    EXPECT_EQ(line, "Abbey Road" + std::string(27, ' ') + " The Beatles" + std::string(26, ' ') +
                        " Apple" + std::string(10, ' '));
    EXPECT_EQ(line.size(), 91u);
}

TEST(RecordLine, ColumnsCountCharactersAndEveryFieldComesOutInUtf8) {
    // A UTF-8 title beside a Latin-1 artist from an old catalogue.
    const std::string line =
        record_line(album("\xC3\x81g\xC3\xA6tis byrjun", "Bj\xF6rk", "Smekkleysa"));
    // Padding counts characters rather than bytes, and the Latin-1 artist comes out re-encoded as
    // UTF-8, so its column still ends where a plain one would.
    EXPECT_EQ(line, "\xC3\x81g\xC3\xA6tis byrjun" + std::string(24, ' ') + " Bj\xC3\xB6rk" +
                        std::string(32, ' ') + " Smekkleysa" + std::string(5, ' '));
}

TEST(RecordLine, ALongTitlePushesTheOtherColumnsRightAndNothingIsCut) {
    std::string title(44, 'T'), artist(44, 'A'), label(14, 'L');
    std::string line = record_line(album(title, artist, label));
    // A 44-character title exceeds its 37-character column, so it is kept whole and shifts the
    // rest: 44+1+44+1+14+1 = 105.
    EXPECT_EQ(line, title + " " + artist + " " + label + " ");
    EXPECT_EQ(line.size(), 105u);
}

TEST(RecordLine, AFieldWithoutItsEndStopsAtItsSize) {
    AlbumRecord damaged{};
    std::memset(damaged.album_title, 'x', sizeof damaged.album_title);
    std::memset(damaged.artist, 'y', sizeof damaged.artist);
    std::memset(damaged.label, 'z', sizeof damaged.label);
    // Without a terminating zero, each field is read up to its full size (45, 45 and 15 bytes) and
    // no further.
    EXPECT_EQ(record_line(damaged),
              std::string(45, 'x') + " " + std::string(45, 'y') + " " + std::string(15, 'z'));
}

}  // namespace
