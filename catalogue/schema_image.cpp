#include "catalogue/schema_image.h"

namespace {

// Byte for byte, in file order (layout in engine/format.h).
constexpr std::uint8_t IMAGE_BYTES[] = {
    // Header: signature '(', lock_byte 4, field_desc_start 34, index_desc_start 160,
    // data_start 189, num_records 0, next_serial 1, field_count 10, index_count 2.
    '(', 0x04,               //
    0x22, 0x00, 0x00, 0x00,  //
    0xA0, 0x00, 0x00, 0x00,  //
    0xBD, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00,  //
    0x0A, 0x00, 0x02, 0x00,  //
    0x00, 0x00, 0x00, 0x00,  // root of ix_album: empty
    0x00, 0x00, 0x00, 0x00,  // root of ix_artist: empty
    // Field descriptors at 34: type, 16-bit size, name, '|'.
    0x0A, 0x00, 0x00, 's', 'e', 'q', '_', 'n', 'u', 'm', '|',                           // serial
    0x00, 0x2D, 0x00, 'a', 'l', 'b', 'u', 'm', '_', 't', 'i', 't', 'l', 'e', '|',       // 45
    0x00, 0x2D, 0x00, 'a', 'r', 't', 'i', 's', 't', '|',                                // 45
    0x00, 0x0F, 0x00, 'r', 'e', 'c', 'o', 'r', 'd', '_', 'r', 'e', 'f', '|',            // 15
    0x00, 0x0F, 0x00, 'l', 'a', 'b', 'e', 'l', '|',                                     // 15
    0x00, 0x00, 0x01, 'c', 'o', 'm', 'm', 'e', 'n', 't', 's', '|',                      // 256
    0x01, 0x00, 0x00, 'r', 'e', 'l', 'e', 'a', 's', 'e', '_', 'd', 'a', 't', 'e', '|',  // short
    0x01, 0x00, 0x00, 'n', 'u', 'm', '_', 't', 'r', 'a', 'c', 'k', 's', '|',            // short
    0x01, 0x00, 0x00, 'r', 'e', 'c', 'o', 'r', 'd', '_', 'm', 'e', 'd', 'i', 'a', '|',  // short
    0x01, 0x00, 0x00, 's', 't', 'y', 'l', 'e', '|',                                     // short
    // Index descriptors at 160: dups_flag, key count, name, ':', key field numbers.
    0x01, 0x01, 'i', 'x', '_', 'a', 'l', 'b', 'u', 'm', ':', 0x01, 0x00,       // album_title
    0x01, 0x01, 'i', 'x', '_', 'a', 'r', 't', 'i', 's', 't', ':', 0x02, 0x00,  // artist
    // Carriage return and line feed; no reader looks at them.
    0x0D, 0x0A,
    // 189: the record area, empty.
};
static_assert(sizeof IMAGE_BYTES == SCHEMA_IMAGE_SIZE);

}  // namespace

const std::array<std::uint8_t, SCHEMA_IMAGE_SIZE> SCHEMA_IMAGE = std::to_array(IMAGE_BYTES);
