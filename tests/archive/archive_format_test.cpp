// The archive header: written with "%8x%8x%8x" into a zero-padded block and
// read back the same way.
#include "archive/transfer/archive_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each count follows a reserved 0 and ARCHIVE_MAGIC, all three as eight-wide lowercase hex: 26
// becomes "      1a" and 32767 "    7fff"; the other 232 bytes of the 256-byte block stay zero.
TEST(ArchiveHeader, CountsAreLowercaseHexRightAlignedInBlanks) {
    struct Case {
        std::int32_t count;
        const char* text;
    };
    for (const Case& c : {Case{0, "       0    3296       0"}, Case{26, "       0    3296      1a"},
                          Case{32767, "       0    3296    7fff"}}) {
        const ArchiveHeaderBlock block = format_archive_header(c.count);
        EXPECT_EQ(std::string(block.data(), 24), c.text);
        EXPECT_EQ(std::string(block.begin() + 24, block.end()), std::string(232, '\0'))
            << "the text ends at 24 and the padding is zeros";

        const ArchiveHeader header = parse_archive_header(block);
        EXPECT_EQ(header.numbers_read, 3);
        EXPECT_EQ(header.magic, ARCHIVE_MAGIC);
        EXPECT_EQ(header.count, static_cast<std::uint32_t>(c.count));
    }
}

TEST(ArchiveHeader, ReadingTakesAtMostEightCharactersPerNumber) {
    ArchiveHeaderBlock block{};
    // With no blank or zero to stop it, each of the three numbers still takes only eight '7's,
    // giving 0x77777777 three times.
    block.fill('7');  // no blanks and no terminating zero anywhere
    const ArchiveHeader header = parse_archive_header(block);
    EXPECT_EQ(header.numbers_read, 3);
    EXPECT_EQ(header.reserved, 0x77777777u);
    EXPECT_EQ(header.magic, 0x77777777u);
    EXPECT_EQ(header.count, 0x77777777u);
}

TEST(ArchiveHeader, AlbumsFollowTheHeaderBackToBack) {
    // Album n starts at 256 + (n - 1) * 388, so album 2 at 644, and 26 albums end at 256 + 26 *
    // 388 = 10344.
    EXPECT_EQ(archive_album_offset(1), 256u);
    EXPECT_EQ(archive_album_offset(2), 644u);
    EXPECT_EQ(archive_length(0), 256u);
    EXPECT_EQ(archive_length(26), 10344u);
    EXPECT_EQ(archive_length(ARCHIVE_MAX_ALBUMS), 256u + 32767u * 388u);
}

}  // namespace
