// Key comparison: the order that the index trees keep and the keyed searches
// use. Every result is the sign of (first − second): −1, 0 or +1. Records are
// compared in place in their record buffers; only the index's key fields, as
// listed in its key_spec, are read. Equal keys compare 0: there is no
// tie-break.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/open_relation.h"

// Orders two record buffers by index `index`: key fields in key_spec order,
// the first unequal one decides.
std::int16_t compare_records(const OpenRelation& relation, const void* first, const void* second,
                             int index);

// Reads every index's key_spec into key_count and key_field, once, so that
// comparisons need not read the text: each three-character group as atoi
// reads it, the count at most MAX_KEY_FIELDS. Called when key_spec is set.
void decode_key_specs(OpenRelation& relation);

// The key fields of index `index` as its key_spec lists them: how many (at
// most MAX_KEY_FIELDS; 0 for an index number outside the tables) and the
// field number of the key-th (0 <= key < count).
int key_field_count(const OpenRelation& relation, int index);
int key_field_number(const OpenRelation& relation, int index, int key);

// Orders one field of two record buffers as its field_type says (FT_TIME,
// FT_DATE and FT_SERIAL as FT_LONG, FT_MONEY as FT_DOUBLE, unknown codes as
// characters bounded by the field size). A field number the relation does not
// have compares equal.
int compare_field(const OpenRelation& relation, const void* first, const void* second, int field);

int compare_short(const std::int16_t* first, const std::int16_t* second);
int compare_ushort(const std::uint16_t* first, const std::uint16_t* second);
int compare_long(const std::int32_t* first, const std::int32_t* second);
int compare_ulong(const std::uint32_t* first, const std::uint32_t* second);
// Unordered values (a NaN on either side) compare +1.
int compare_float(const float* first, const float* second);
int compare_double(const double* first, const double* second);

// Compares texts byte by byte as signed 8-bit values over at most `size`
// bytes, stopping at a NUL: case-sensitive, no collation, bytes 128-255 sort
// before 1-127, and a text sorts before a longer text that begins with it.
int compare_chars(const char* first, const char* second, std::size_t size);

// Copies at most `count` bytes of `source` (less at a NUL) into `destination`
// and terminates it there; `destination` needs count + 1 bytes. Does nothing
// when either pointer is null.
void copy_bounded(char* destination, const char* source, std::size_t count);
