/*
 * Gives each field type its byte size and applies the record layout rule, returning field offsets
 * in descriptor order and the final record length.
 */
#include "engine/format.h"

#include "engine/relation.h"

std::uint32_t field_storage_size(int type_code, std::uint32_t stored_size) {
    switch (type_code) {
        case FT_SHORT:
        case FT_USHORT:
            return 2;
        case FT_LONG:
        case FT_ULONG:
        case FT_FLOAT:
        case FT_TIME:
        case FT_DATE:
        case FT_SERIAL:
            return 4;
        case FT_DOUBLE:
        case FT_MONEY:
            return 8;
        default:
            return stored_size;  // FT_CHAR and unknown codes
    }
}

std::uint32_t RecordLayout::place(int type_code, std::uint32_t stored_size) {
    if (type_code != FT_CHAR) {
        has_typed_field = true;
        // A 3-byte FT_CHAR followed by an FT_SHORT puts the short at offset 4, not 3.
        if (length % 2 != 0) ++length;
    }
    std::uint32_t offset = length;
    length += field_storage_size(type_code, stored_size);
    return offset;
}

std::uint32_t RecordLayout::finish() {
    // Records with only character fields keep an odd length.
    if (has_typed_field && length % 2 != 0) ++length;
    return length;
}
