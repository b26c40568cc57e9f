/*
 * Loads a relation's layout from its file into an OpenRelation. read_descriptors reads the fixed
 * header and the root pointers. It then reads the field descriptors (type, size, placed offset,
 * name) and the index descriptors (duplicates flag, name, key field numbers rewritten as key_spec
 * text), and finally calls decode_key_specs. Each region must start at or after the end of the one
 * before: header with roots, field descriptors, index descriptors, record area. The first breach
 * or short read returns RS_BAD_FORMAT, with a reason in fault when one is asked for; 0 means
 * loaded.
 */
#include "engine/descriptors.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/compare.h"
#include "engine/format.h"

namespace {

// Writes a number below 1000 as the three digits of "%03d" (no terminator).
void put_group(char* at, int value) {
    // Taking each digit % 10 keeps it within '0'..'9'; for example, 7 gives "007" and 42 gives
    // "042".
    at[0] = static_cast<char>('0' + value / 100 % 10);
    at[1] = static_cast<char>('0' + value / 10 % 10);
    at[2] = static_cast<char>('0' + value % 10);
}

// Reads `count` bytes at `offset`; false when fewer arrive.
bool read_exact(FileAccess& access, HFILE file, std::uint64_t offset, void* buffer,
                std::size_t count) {
    // A negative result from read_at also fails the comparison.
    return access.read_at(file, offset, buffer, count) == static_cast<long>(count);
}

// Keeps `text` as the reason, when one is asked for, and refuses the file.
int refuse(std::string* fault, std::string text) {
    if (fault != nullptr) *fault = std::move(text);
    return RS_BAD_FORMAT;
}

// The end of the region placed last, for the order the regions must keep.
struct RegionEnd {
    std::uint64_t offset;
    const char* name;
};

// 0 when the region `name`, starting at `start`, begins where the previous
// one has ended.
int check_follows(const RegionEnd& previous, const char* name, std::uint64_t start,
                  std::string* fault) {
    // Equal offsets pass: a region may begin exactly where the previous one ends.
    if (start >= previous.offset) return 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "the start of the %s (offset %llu) lies before the end of the %s (offset %llu)",
                  name, static_cast<unsigned long long>(start), previous.name,
                  static_cast<unsigned long long>(previous.offset));
    return refuse(fault, text);
}

constexpr int NAME_WITHOUT_END = -1;
constexpr int NAME_CUT_BY_FILE_END = -2;

// Reads a name from its window at `offset`: the bytes before `end`, which must
// lie within the window (the window may run past the end of the file). Stores
// the name and returns its length, NAME_WITHOUT_END, or NAME_CUT_BY_FILE_END
// when the file ends before the window does and before any `end`.
int read_name(FileAccess& access, HFILE file, std::uint64_t offset, char end,
              char (&name)[MAX_NAME_LENGTH + 1]) {
    char window[NAME_WINDOW];
    long got = access.read_at(file, offset, window, NAME_WINDOW);
    // Reading nothing at all counts as the file ending before the window.
    if (got <= 0) return NAME_CUT_BY_FILE_END;
    const char* found =
        static_cast<const char*>(std::memchr(window, end, static_cast<size_t>(got)));
    // When the end character is missing, a short read means the file ended first, while a full
    // window means the name is too long.
    if (found == nullptr) return got < NAME_WINDOW ? NAME_CUT_BY_FILE_END : NAME_WITHOUT_END;
    auto length = static_cast<int>(found - window);
    std::memcpy(name, window, static_cast<size_t>(length));
    name[length] = '\0';
    return length;
}

int read_field_descriptors(FileAccess& access, HFILE file, std::uint32_t start,
                           OpenRelation& relation, std::uint64_t& end, std::string* fault) {
    const char* cut = "the field descriptors run past the end of the file";
    const char* too_long = "a record would take 32768 bytes or more";
    RecordLayout layout;
    std::uint64_t offset = start;
    for (int field = 0; field < relation.field_count; ++field) {
        unsigned char fixed[FIELD_DESC_FIXED];
        if (!read_exact(access, file, offset, fixed, FIELD_DESC_FIXED)) return refuse(fault, cut);
        // The type byte is read as signed, so bytes 0x80..0xFF become negative type codes.
        int type = static_cast<signed char>(fixed[0]);
        std::uint32_t size = field_storage_size(type, get_u16(fixed + 1));
        // layout.place returns the field's offset and grows layout.length. The length is checked
        // after every field, so an overlong layout is refused before the offset is narrowed to 16
        // bits.
        std::uint32_t field_offset = layout.place(type, size);
        if (layout.length >= LAYOUT_LIMIT) return refuse(fault, too_long);
        relation.field_type[field] = static_cast<std::int16_t>(type);
        relation.field_size[field] = static_cast<std::uint16_t>(size);
        relation.field_offset[field] = static_cast<std::uint16_t>(field_offset);
        // Only the first FT_SERIAL field met while serial_offset is negative becomes the serial
        // field.
        if (type == FT_SERIAL && relation.serial_offset < 0) {
            relation.serial_offset = static_cast<std::int32_t>(field_offset);
        }
        int length = read_name(access, file, offset + FIELD_DESC_FIXED, FIELD_NAME_END,
                               relation.field_name[field]);
        if (length == NAME_CUT_BY_FILE_END) return refuse(fault, cut);
        if (length < 0) return refuse(fault, "a field name has no '|' within its 20 bytes");
        // A descriptor is its fixed bytes, the name and a one-byte end marker; for example, a
        // 5-character name advances FIELD_DESC_FIXED + 6 bytes.
        offset += static_cast<std::uint32_t>(length) + FIELD_DESC_FIXED + 1;
    }
    // The finished length is checked again against LAYOUT_LIMIT before it is narrowed to 16 bits.
    std::uint32_t record_length = layout.finish();
    if (record_length >= LAYOUT_LIMIT) return refuse(fault, too_long);
    relation.record_length = static_cast<std::uint16_t>(record_length);
    end = offset;
    return 0;
}

int read_index_descriptors(FileAccess& access, HFILE file, std::uint32_t start,
                           OpenRelation& relation, std::uint64_t& end, std::string* fault) {
    const char* cut = "the index descriptors run past the end of the file";
    std::uint64_t offset = start;
    for (int index = 0; index < relation.index_count; ++index) {
        unsigned char fixed[INDEX_DESC_FIXED];
        if (!read_exact(access, file, offset, fixed, INDEX_DESC_FIXED)) return refuse(fault, cut);
        // Byte 0 is the duplicates flag and byte 1 the key count; the key field numbers, two bytes
        // each, follow the name's end marker.
        relation.dups_flag[index] = static_cast<signed char>(fixed[0]);
        int key_count = fixed[1];
        if (key_count > MAX_KEY_FIELDS) {
            return refuse(fault, "an index has more than 32 key fields");
        }
        int length = read_name(access, file, offset + INDEX_DESC_FIXED, INDEX_NAME_END,
                               relation.index_name[index]);
        if (length == NAME_CUT_BY_FILE_END) return refuse(fault, cut);
        if (length < 0) return refuse(fault, "an index name has no ':' within its 20 bytes");
        offset += static_cast<std::uint32_t>(length) + INDEX_DESC_FIXED + 1;

        char* key_text = relation.key_spec[index];
        // Zeroing the whole key_spec first leaves the text terminated after the last group
        // written.
        std::memset(key_text, 0, KEY_SPEC_SIZE);
        put_group(key_text, key_count);
        for (int key = 0; key < key_count; ++key) {
            unsigned char number[2];
            if (!read_exact(access, file, offset, number, 2)) return refuse(fault, cut);
            offset += 2;
            int field = get_u16(number);
            // Each key field number must name one of the relation's fields, so every group written
            // into key_spec lies within the field list.
            if (field >= relation.field_count) {
                return refuse(fault, "an index names a key field past the field list");
            }
            put_group(key_text + 3 + 3 * key, field);
        }
    }
    end = offset;
    return 0;
}

}  // namespace

int read_descriptors(HFILE file, OpenRelation& relation, std::string* fault) {
    FileAccess& access = *relation.access;
    unsigned char header[HDR_FIXED_SIZE];
    if (!read_exact(access, file, 0, header, HDR_FIXED_SIZE)) {
        return refuse(fault, "the file ends inside the header");
    }
    std::uint32_t field_desc_start = get_u32(header + HDR_FIELD_DESC_START);
    std::uint32_t index_desc_start = get_u32(header + HDR_INDEX_DESC_START);
    std::uint16_t field_count = get_u16(header + HDR_FIELD_COUNT);
    std::uint16_t index_count = get_u16(header + HDR_INDEX_COUNT);
    if (field_count > MAX_FIELDS) return refuse(fault, "it has more than 40 fields");
    if (index_count > MAX_INDEXES) return refuse(fault, "it has more than 20 indexes");
    // The root pointers complete the header; a file that ends before them is cut short.
    unsigned char roots[4 * MAX_INDEXES];
    // Only the roots of the declared indexes must be present; index_count was bounded above, so
    // the read fits in roots.
    if (!read_exact(access, file, HDR_ROOTS, roots, 4u * index_count)) {
        return refuse(fault, "the file ends inside the root pointers");
    }
    relation.data_start = get_u32(header + HDR_DATA_START);
    relation.field_count = field_count;
    relation.index_count = index_count;
    // Reset here so that a relation without fields keeps a record length of 0.
    relation.record_length = 0;

    // Each region is checked to begin behind the one before it as soon as
    // that one's end is known, so the reason names the overlap.
    RegionEnd previous{HDR_ROOTS + 4u * index_count, "header and its root pointers"};
    if (field_count > 0) {
        std::uint64_t end = 0;
        if (int status = check_follows(previous, "field descriptors", field_desc_start, fault)) {
            return status;
        }
        if (int status =
                read_field_descriptors(access, file, field_desc_start, relation, end, fault)) {
            return status;
        }
        previous = {end, "field descriptors"};
    }
    if (index_count > 0) {
        std::uint64_t end = 0;
        if (int status = check_follows(previous, "index descriptors", index_desc_start, fault)) {
            return status;
        }
        if (int status =
                read_index_descriptors(access, file, index_desc_start, relation, end, fault)) {
            return status;
        }
        previous = {end, "index descriptors"};
    }
    // A slot holds one link block per index plus the record data, and the total must stay under
    // LAYOUT_LIMIT.
    if (LINK_BLOCK_SIZE * index_count + relation.record_length >= LAYOUT_LIMIT) {
        return refuse(fault, "a slot would take 32768 bytes or more");
    }
    if (int status = check_follows(previous, "record area", relation.data_start, fault)) {
        return status;
    }
    long long length = access.length(file);
    // A data_start equal to the file length passes as an empty record area; an unknown length
    // (negative) is refused.
    if (length < 0 || relation.data_start > static_cast<unsigned long long>(length)) {
        char text[120];
        std::snprintf(text, sizeof text,
                      "the start of the record area (offset %u) lies past the end of the file "
                      "(%lld bytes)",
                      relation.data_start, length);
        return refuse(fault, text);
    }
    // Key specs are decoded only after every check has passed.
    decode_key_specs(relation);
    return 0;
}
