/*
 * Implements the key order kept by the index trees. compare_records walks an index's key fields,
 * which decode_key_specs decodes once from key_spec text into key_count and key_field.
 * compare_field dispatches each field by its type to a typed comparison over values copied out of
 * the record buffers. Character fields go through compare_text_fields, which scans eight bytes at
 * a time on little-endian hosts and hands the deciding byte to compare_chars.
 */
#include "engine/compare.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

template <typename T>
int sign_of_difference(T first, T second) {
    return first < second ? -1 : (first > second ? 1 : 0);
}

// memcpy lets a field sit at any byte offset in the record buffer, whatever T's alignment.
template <typename T>
T load(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T, typename Compare>
int compare_loaded(const unsigned char* first, const unsigned char* second, Compare compare) {
    T a = load<T>(first);
    T b = load<T>(second);
    return compare(&a, &b);
}

// A key_spec group that is not three digits, read as atoi reads it.
[[gnu::noinline]] int odd_key_spec_group(const char* group) {
    // At most three bytes go into a four-byte buffer, so atoi cannot read past the group. For
    // example, "7|9" gives 7 and " 12" gives 12.
    char bounded[4];
    copy_bounded(bounded, group, 3);
    return std::atoi(bounded);
}

// Reads the three-digit group at `position` of a key_spec, as atoi reads it.
// Three digits, as "%03d" writes them, are read directly. The tests stop at
// the first non-digit, so a NUL ends the reading.
inline int key_spec_group(const char* key_spec, int position) {
    const char* group = key_spec + position;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The && stops at the first non-digit, so no byte after a NUL is read; for example, "012"
    // gives 12.
    if (digit(group[0]) && digit(group[1]) && digit(group[2])) {
        return (group[0] - '0') * 100 + (group[1] - '0') * 10 + (group[2] - '0');
    }
    return odd_key_spec_group(group);
}

constexpr std::uint64_t LOW_BITS = 0x0101010101010101ull;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;

// The high bit of the first byte of `word` (in memory order, little-endian)
// that is 0 is set; bits of later bytes may be set as well.
std::uint64_t zero_bytes(std::uint64_t word) {
    // Subtracting 1 from each byte borrows only out of a zero byte, whose high bit then survives
    // ~word. A borrow can also mark later bytes, so only the first mark is exact. For example,
    // with bytes 0x41, 0x00, … the lowest mark is in byte 1, and byte 0 gives 0x40 & 0xBE, which
    // has no high bit.
    return (word - LOW_BITS) & ~word & HIGH_BITS;
}

// compare_chars over two fields that both hold `size` bytes, a word at a
// time: the first byte that differs or is a NUL decides, as in compare_chars,
// and titles often share long prefixes.
int compare_text_fields(const char* first, const char* second, std::size_t size) {
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= size; at += 8) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, first + at, 8);
            std::memcpy(&b, second + at, 8);
            // A byte stops the scan where the words differ or either word holds a NUL; on a
            // little-endian host, countr_zero / 8 gives the first such byte in memory order.
            std::uint64_t stops = (a ^ b) | zero_bytes(a) | zero_bytes(b);
            if (stops != 0) {
                std::size_t byte = static_cast<std::size_t>(std::countr_zero(stops)) / 8;
                // That single byte decides exactly as compare_chars would: unequal bytes give
                // their signed order, a NUL on either side ends the text, and equal NULs give 0.
                return compare_chars(first + at + byte, second + at + byte, 1);
            }
        }
    }
    // The tail of fewer than eight bytes, or the whole field on a big-endian host, is compared
    // byte by byte; for example, size 20 leaves 4 bytes here after two words.
    return compare_chars(first + at, second + at, size - at);
}

}  // namespace

void decode_key_specs(OpenRelation& relation) {
    for (int index = 0; index < MAX_INDEXES; ++index) {
        const char* text = relation.key_spec[index];
        // Group 0 is the count, clamped to 0..MAX_KEY_FIELDS, and key k is the group at 3 + 3k.
        // For example, "002003001" gives count 2 and key fields 3 then 1. All MAX_INDEXES entries
        // are decoded.
        const int count = std::clamp(key_spec_group(text, 0), 0, MAX_KEY_FIELDS);
        relation.key_count[index] = static_cast<std::int16_t>(count);
        for (int key = 0; key < count; ++key) {
            relation.key_field[index][key] = key_spec_group(text, 3 + 3 * key);
        }
    }
}

int key_field_count(const OpenRelation& relation, int index) {
    // Out-of-range index numbers give 0 keys, so compare_records then returns 0.
    if (index < 0 || index >= MAX_INDEXES) return 0;
    return relation.key_count[index];
}

int key_field_number(const OpenRelation& relation, int index, int key) {
    return relation.key_field[index][key];
}

int compare_short(const std::int16_t* first, const std::int16_t* second) {
    return sign_of_difference(*first, *second);
}

int compare_ushort(const std::uint16_t* first, const std::uint16_t* second) {
    return sign_of_difference(*first, *second);
}

int compare_long(const std::int32_t* first, const std::int32_t* second) {
    return sign_of_difference(*first, *second);
}

int compare_ulong(const std::uint32_t* first, const std::uint32_t* second) {
    return sign_of_difference(*first, *second);
}

int compare_float(const float* first, const float* second) {
    if (*first < *second) return -1;
    if (*first == *second) return 0;
    return 1;
}

int compare_double(const double* first, const double* second) {
    if (*first < *second) return -1;
    if (*first == *second) return 0;
    return 1;
}

// The NUL test comes before the difference test, so two texts that both end at the same position
// compare 0 even when the bytes after their NULs differ.
int compare_chars(const char* first, const char* second, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        auto a = static_cast<signed char>(first[i]);
        auto b = static_cast<signed char>(second[i]);
        if (a == 0 || b == 0) {
            if (a == b) return 0;
            return a == 0 ? -1 : 1;
        }
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

void copy_bounded(char* destination, const char* source, std::size_t count) {
    if (destination == nullptr || source == nullptr) return;
    std::size_t length = 0;
    while (length < count && source[length] != '\0') {
        destination[length] = source[length];
        ++length;
    }
    destination[length] = '\0';
}

int compare_field(const OpenRelation& relation, const void* first, const void* second, int field) {
    // The field number is checked against both the relation and the table size before field_offset
    // is indexed.
    if (field < 0 || field >= relation.field_count || field >= MAX_FIELDS) return 0;
    const auto* a = static_cast<const unsigned char*>(first) + relation.field_offset[field];
    const auto* b = static_cast<const unsigned char*>(second) + relation.field_offset[field];
    switch (relation.field_type[field]) {
        case FT_SHORT:
            return compare_loaded<std::int16_t>(a, b, compare_short);
        case FT_USHORT:
            return compare_loaded<std::uint16_t>(a, b, compare_ushort);
        case FT_LONG:
        case FT_TIME:
        case FT_DATE:
        case FT_SERIAL:
            return compare_loaded<std::int32_t>(a, b, compare_long);
        case FT_ULONG:
            return compare_loaded<std::uint32_t>(a, b, compare_ulong);
        case FT_FLOAT:
            return compare_loaded<float>(a, b, compare_float);
        case FT_DOUBLE:
        case FT_MONEY:
            return compare_loaded<double>(a, b, compare_double);
        default:
            return compare_text_fields(reinterpret_cast<const char*>(a),
                                       reinterpret_cast<const char*>(b),
                                       relation.field_size[field]);
    }
}

std::int16_t compare_records(const OpenRelation& relation, const void* first, const void* second,
                             int index) {
    const int key_count = key_field_count(relation, index);
    // Keys are tried in key_spec order, and the first nonzero result is returned. The result is 0
    // when all keys are equal or the index has no keys.
    for (int key = 0; key < key_count; ++key) {
        int result = compare_field(relation, first, second, relation.key_field[index][key]);
        if (result != 0) return static_cast<std::int16_t>(result);
    }
    return 0;
}
