// The archive (.rla) file: a whole album catalogue as a short text header and
// a stream of raw album records, for saving a catalogue and loading it into
// another one.
//
//   offset  size     content
//   0       8        reserved number, always 0, as "%8x"
//   8       8        ARCHIVE_MAGIC as "%8x": "    3296"
//   16      8        album count N as "%8x": lowercase hex, blanks on the left
//   24      1        0, the end of the header text
//   25      231      padding to ARCHIVE_HEADER_SIZE, written as zeros, never read
//   256     388 × N  the albums, back to back: AlbumRecord images exactly as
//                    the engine returns them (serials included, and the bytes
//                    after a text's terminating zero as they stand)
//
// The three numbers are written together with "%8x%8x%8x" and read back the
// same way. Nothing follows the last album. The count keeps 16 bits and the
// album loops count with 16-bit signed numbers, so an archive holds at most
// ARCHIVE_MAX_ALBUMS albums; larger catalogues are refused, never cut.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "catalogue/album.h"

constexpr std::uint32_t ARCHIVE_MAGIC = 12950;  // 0x3296
constexpr std::size_t ARCHIVE_HEADER_SIZE = 256;
constexpr std::size_t ARCHIVE_RECORD_SIZE = ALBUM_RECORD_LENGTH;
constexpr std::int32_t ARCHIVE_MAX_ALBUMS = 32767;

using ArchiveHeaderBlock = std::array<char, ARCHIVE_HEADER_SIZE>;

// The header block of an archive of `count` albums. REQUIRES: count <= ARCHIVE_MAX_ALBUMS.
ArchiveHeaderBlock format_archive_header(std::int32_t count);

// The header's numbers as read with "%8x%8x%8x" (blanks before each number
// skipped, at most 8 characters each).
struct ArchiveHeader {
    int numbers_read = 0;  // 0 to 3: the ones after it could not be read and are 0
    std::uint32_t reserved = 0;
    std::uint32_t magic = 0;
    std::uint32_t count = 0;
};
ArchiveHeader parse_archive_header(const ArchiveHeaderBlock& block);

// Where album `number` (counted from 1) starts.
constexpr std::uint64_t archive_album_offset(std::int32_t number) {
    return ARCHIVE_HEADER_SIZE + static_cast<std::uint64_t>(number - 1) * ARCHIVE_RECORD_SIZE;
}

// The length of an archive of `count` albums.
constexpr std::uint64_t archive_length(std::int32_t count) {
    return archive_album_offset(count + 1);
}
