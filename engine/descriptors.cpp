#include "engine/descriptors.h"

#include <algorithm>
#include <cstring>

#include "engine/compare.h"
#include "engine/format.h"

namespace {

// Writes a number below 1000 as the three digits of "%03d" (no terminator).
void put_group(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 100 % 10);
    at[1] = static_cast<char>('0' + value / 10 % 10);
    at[2] = static_cast<char>('0' + value % 10);
}

// Reads `count` bytes at `offset`; false when fewer arrive.
bool read_exact(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) {
    return file_read_at(file, offset, buffer, count) == static_cast<long>(count);
}

// Reads a name from its window at `offset`: the bytes before `end`, which must
// lie within the window (the window may run past the end of the file). Stores
// the name and returns its length, or −1.
int read_name(HFILE file, std::uint64_t offset, char end, char (&name)[MAX_NAME_LENGTH + 1]) {
    char window[NAME_WINDOW];
    long got = file_read_at(file, offset, window, NAME_WINDOW);
    if (got <= 0) return -1;
    const char* found =
        static_cast<const char*>(std::memchr(window, end, static_cast<size_t>(got)));
    if (found == nullptr) return -1;
    auto length = static_cast<int>(found - window);
    std::memcpy(name, window, static_cast<size_t>(length));
    name[length] = '\0';
    return length;
}

int read_field_descriptors(HFILE file, std::uint32_t start, Relation& relation,
                           std::uint64_t& end) {
    RecordLayout layout;
    std::uint64_t offset = start;
    for (int field = 0; field < relation.field_count; ++field) {
        unsigned char fixed[FIELD_DESC_FIXED];
        if (!read_exact(file, offset, fixed, FIELD_DESC_FIXED)) return RS_BAD_FORMAT;
        int type = static_cast<signed char>(fixed[0]);
        std::uint32_t size = field_storage_size(type, get_u16(fixed + 1));
        std::uint32_t field_offset = layout.place(type, size);
        if (layout.length >= LAYOUT_LIMIT) return RS_BAD_FORMAT;
        relation.field_type[field] = static_cast<std::int16_t>(type);
        relation.field_size[field] = static_cast<std::uint16_t>(size);
        relation.field_offset[field] = static_cast<std::uint16_t>(field_offset);
        if (type == FT_SERIAL && relation.serial_offset < 0) {
            relation.serial_offset = static_cast<std::int32_t>(field_offset);
        }
        int length =
            read_name(file, offset + FIELD_DESC_FIXED, FIELD_NAME_END, relation.field_name[field]);
        if (length < 0) return RS_BAD_FORMAT;
        offset += static_cast<std::uint32_t>(length) + FIELD_DESC_FIXED + 1;
    }
    std::uint32_t record_length = layout.finish();
    if (record_length >= LAYOUT_LIMIT) return RS_BAD_FORMAT;
    relation.record_length = static_cast<std::uint16_t>(record_length);
    end = offset;
    return 0;
}

int read_index_descriptors(HFILE file, std::uint32_t start, Relation& relation,
                           std::uint64_t& end) {
    std::uint64_t offset = start;
    for (int index = 0; index < relation.index_count; ++index) {
        unsigned char fixed[INDEX_DESC_FIXED];
        if (!read_exact(file, offset, fixed, INDEX_DESC_FIXED)) return RS_BAD_FORMAT;
        relation.dups_flag[index] = static_cast<signed char>(fixed[0]);
        int key_count = fixed[1];
        if (key_count > MAX_KEY_FIELDS) return RS_BAD_FORMAT;
        int length =
            read_name(file, offset + INDEX_DESC_FIXED, INDEX_NAME_END, relation.index_name[index]);
        if (length < 0) return RS_BAD_FORMAT;
        offset += static_cast<std::uint32_t>(length) + INDEX_DESC_FIXED + 1;

        char* key_text = relation.key_spec[index];
        std::memset(key_text, 0, KEY_SPEC_SIZE);
        put_group(key_text, key_count);
        for (int key = 0; key < key_count; ++key) {
            unsigned char number[2];
            if (!read_exact(file, offset, number, 2)) return RS_BAD_FORMAT;
            offset += 2;
            int field = get_u16(number);
            if (field >= relation.field_count) return RS_BAD_FORMAT;
            put_group(key_text + 3 + 3 * key, field);
        }
    }
    end = offset;
    return 0;
}

}  // namespace

int read_descriptors(HFILE file, Relation& relation) {
    unsigned char header[HDR_FIXED_SIZE];
    if (!read_exact(file, 0, header, HDR_FIXED_SIZE)) return RS_BAD_FORMAT;
    std::uint32_t field_desc_start = get_u32(header + HDR_FIELD_DESC_START);
    std::uint32_t index_desc_start = get_u32(header + HDR_INDEX_DESC_START);
    std::uint16_t field_count = get_u16(header + HDR_FIELD_COUNT);
    std::uint16_t index_count = get_u16(header + HDR_INDEX_COUNT);
    if (field_count > MAX_FIELDS || index_count > MAX_INDEXES) return RS_BAD_FORMAT;
    // The root pointers complete the header; a file that ends before them is cut short.
    unsigned char roots[4 * MAX_INDEXES];
    if (!read_exact(file, HDR_ROOTS, roots, 4u * index_count)) return RS_BAD_FORMAT;
    relation.data_start = get_u32(header + HDR_DATA_START);
    relation.field_count = field_count;
    relation.index_count = index_count;

    std::uint64_t fields_end = 0;
    std::uint64_t indexes_end = 0;
    if (int status = read_field_descriptors(file, field_desc_start, relation, fields_end)) {
        return status;
    }
    if (int status = read_index_descriptors(file, index_desc_start, relation, indexes_end)) {
        return status;
    }
    if (LINK_BLOCK_SIZE * index_count + relation.record_length >= LAYOUT_LIMIT) {
        return RS_BAD_FORMAT;
    }
    // Records written into the header or the descriptors would destroy them.
    std::uint64_t header_end = HDR_ROOTS + 4u * index_count;
    std::uint64_t descriptors_end = header_end;
    if (field_count > 0) descriptors_end = std::max(descriptors_end, fields_end);
    if (index_count > 0) descriptors_end = std::max(descriptors_end, indexes_end);
    if (relation.data_start < descriptors_end) return RS_BAD_FORMAT;
    decode_key_specs(relation);
    return 0;
}
