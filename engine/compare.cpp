#include "engine/compare.h"

#include <cstdlib>
#include <cstring>

namespace {

template <typename T>
int sign_of_difference(T first, T second) {
    return first < second ? -1 : (first > second ? 1 : 0);
}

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

// Reads the three-digit group at `position` of a key_spec.
int key_spec_group(const char* key_spec, int position) {
    char group[4];
    copy_bounded(group, key_spec + position, 3);
    return std::atoi(group);
}

}  // namespace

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

int compare_field(const Relation& relation, const void* first, const void* second, int field) {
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
            return compare_chars(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                                 relation.field_size[field]);
    }
}

std::int16_t compare_records(const Relation& relation, const void* first, const void* second,
                             int index) {
    if (index < 0 || index >= MAX_INDEXES) return 0;
    const char* key_spec = relation.key_spec[index];
    int key_count = key_spec_group(key_spec, 0);
    for (int key = 0; key < key_count && key < MAX_KEY_FIELDS; ++key) {
        int result = compare_field(relation, first, second, key_spec_group(key_spec, 3 + 3 * key));
        if (result != 0) return static_cast<std::int16_t>(result);
    }
    return 0;
}
