/*
 * Writes and reads the archive header's three hex numbers.
 */
#include "archive/transfer/archive_format.h"

#include <algorithm>
#include <cstdio>

ArchiveHeaderBlock format_archive_header(std::int32_t count) {
    ArchiveHeaderBlock block{};
    // Each number takes 8 blank-padded columns, with snprintf's zero at offset 24, and only the
    // count's low 16 bits are kept: 300 is written as "     12c".
    std::snprintf(block.data(), block.size(), "%8x%8x%8x", 0u, ARCHIVE_MAGIC,
                  static_cast<unsigned>(count) & 0xFFFFu);
    return block;
}

ArchiveHeader parse_archive_header(const ArchiveHeaderBlock& block) {
    // The block need not hold a terminating zero: scan a terminated copy.
    std::array<char, ARCHIVE_HEADER_SIZE + 1> text{};
    std::copy(block.begin(), block.end(), text.begin());
    unsigned reserved = 0, magic = 0, count = 0;
    const int read = std::sscanf(text.data(), "%8x%8x%8x", &reserved, &magic, &count);
    ArchiveHeader header;
    // sscanf returns EOF when the text ends before the first number, so a negative result counts
    // as no numbers read.
    header.numbers_read = std::max(read, 0);
    header.reserved = reserved;
    header.magic = magic;
    header.count = count;
    return header;
}
