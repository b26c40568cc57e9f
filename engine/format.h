// The relation file format: the one description of the bytes of a `.rel` file.
// Every other engine file refers to the constants below instead of repeating
// offsets. All multi-byte numbers are little-endian; offsets, record numbers
// and 4-byte counts are unsigned 32-bit; record numbers count slots from 1 and
// 0 means "no record" wherever one is stored.
//
// Header (at offset 0):
//
//   offset  size  name               meaning
//   0       1     signature          always '(' (0x28)
//   1       1     lock_byte          users and locks, below
//   2       4     field_desc_start   offset of the first field descriptor
//   6       4     index_desc_start   offset of the first index descriptor
//   10      4     data_start         offset of record slot 1
//   14      4     num_records        slots in use: records 1 .. num_records
//   18      4     next_serial        serial number the next added record receives
//   22      2     field_count        number of field descriptors
//   24      2     index_count        number of index descriptors
//   26      4×i   root pointers      root record of index i at 26 + 4 × i; 0 = empty index
//
// Regions: the header with its root pointers, the field descriptors, the
// index descriptors and the record area follow each other in this order, each
// where the header says, without overlapping; the record area starts within
// the file. Gaps are allowed (the empty-catalogue image keeps two bytes before
// its record area) and an empty descriptor list takes no room. The engine
// refuses any other layout (engine/descriptors.h): its writes to root
// pointers and slots would land on descriptors.
//
// lock_byte:
//
//   bits  mask  name          meaning
//   0-5   0x3F  LK_USERS      opens not yet closed; at 63 no further open is allowed
//   6     0x40  LK_TEMP       a writer is changing records or links
//   7     0x80  LK_EXCLUSIVE  nobody may open the file (never set by Albumry; cleared by close)
//
// Field descriptor (field_count of them, back to back from field_desc_start):
//
//   offset  size  meaning
//   0       1     type code, signed (FT_CHAR 0 .. FT_SERIAL 10; others are stored like FT_CHAR)
//   1       2     size in bytes; used only for FT_CHAR and codes outside 1..10
//   3       n     name, n <= 19 characters
//   3 + n   1     '|' ends the name; the next descriptor follows
//
// Index descriptor (index_count of them, back to back from index_desc_start):
//
//   offset  size   meaning
//   0       1      dups_flag: 1 = equal keys allowed, any other value = keys unique
//   1       1      k, number of key fields (at most 32)
//   2       n      name, n <= 19 characters
//   2 + n   1      ':' ends the name
//   3 + n   2 × k  key field numbers (0-based positions in the field list), most significant first
//
// A reader takes a name from the 20 bytes behind the fixed bytes of its
// descriptor; the terminator must lie inside that window.
//
// Record area: slot n (1 <= n <= num_records) starts at
//   data_start + (n − 1) × slot_length,   slot_length = 13 × index_count + record_length.
//
//   +----------------+----------------+-----+---------------------------+
//   | link block  0  | link block  1  | ... | record data (record_length) |
//   +----------------+----------------+-----+---------------------------+
//
// Link block (13 bytes, one per index, block i at 13 × i in the slot):
//
//   offset  size  meaning
//   0       4     left child, 0 = none
//   4       4     right child, 0 = none
//   8       4     parent, 0 = this record is the root
//   12      1     balance byte: bit 7 side bit (1 = right child of its parent),
//                 bits 0-6 balance character (BAL_LEFT2 ';' .. BAL_RIGHT2 '?')
//
// The slots in use are contiguous: a delete moves the last slot into the freed
// one. The file is never shortened; bytes behind slot num_records are free.
//
// Record data: each field at its offset as the record layout rule places it:
// character fields (FT_CHAR and unknown codes) are packed; every other field
// starts on an even offset; a record with any non-character field has an even
// length. See RecordLayout below.
#pragma once

#include <cstdint>
#include <cstring>

// Header offsets.
constexpr std::uint32_t HDR_SIGNATURE = 0;
constexpr std::uint32_t HDR_LOCK_BYTE = 1;
constexpr std::uint32_t HDR_FIELD_DESC_START = 2;
constexpr std::uint32_t HDR_INDEX_DESC_START = 6;
constexpr std::uint32_t HDR_DATA_START = 10;
constexpr std::uint32_t HDR_NUM_RECORDS = 14;
constexpr std::uint32_t HDR_NEXT_SERIAL = 18;
constexpr std::uint32_t HDR_FIELD_COUNT = 22;
constexpr std::uint32_t HDR_INDEX_COUNT = 24;
constexpr std::uint32_t HDR_ROOTS = 26;
constexpr std::uint32_t HDR_FIXED_SIZE = 26;  // the header without its root pointers

constexpr std::uint8_t RELATION_SIGNATURE = '(';

// Descriptors.
constexpr std::uint32_t FIELD_DESC_FIXED = 3;  // type byte and 16-bit size
constexpr std::uint32_t INDEX_DESC_FIXED = 2;  // dups_flag and key count
constexpr std::uint32_t NAME_WINDOW = 20;      // bytes a reader looks at for a name and its end
constexpr char FIELD_NAME_END = '|';
constexpr char INDEX_NAME_END = ':';

// Link blocks.
constexpr std::uint32_t LINK_BLOCK_SIZE = 13;
constexpr std::uint32_t LINK_LEFT = 0;
constexpr std::uint32_t LINK_RIGHT = 4;
constexpr std::uint32_t LINK_PARENT = 8;
constexpr std::uint32_t LINK_BALANCE = 12;
constexpr std::uint8_t SIDE_BIT = 0x80;
constexpr std::uint8_t BALANCE_MASK = 0x7F;

// Layouts at or above this many bytes per record or per slot are refused.
constexpr std::uint32_t LAYOUT_LIMIT = 32768;

// Little-endian numbers in byte buffers.
inline std::uint16_t get_u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t get_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void put_u16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put_u32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Bytes a field of this type code occupies; `stored_size` is the descriptor's
// size, which counts only for FT_CHAR and for codes outside 1..10.
std::uint32_t field_storage_size(int type_code, std::uint32_t stored_size);

// The record layout rule, applied to the fields in descriptor order:
//   RecordLayout layout;  offset = layout.place(type, size) ...;  length = layout.finish();
// Character fields are packed; any other field starts on an even offset; when
// a non-character field exists the length is rounded up to even.
struct RecordLayout {
    std::uint32_t length = 0;
    bool has_typed_field = false;

    // Places one field and returns its offset.
    std::uint32_t place(int type_code, std::uint32_t stored_size);
    // The record length after the last field.
    std::uint32_t finish();
};
