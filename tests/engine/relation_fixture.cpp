/*
 * Builds an empty relation file in memory, truncates files, and sets a handle's current record
 * directly, for tests that work below the public calls. relation_image lays out the header, the
 * field descriptors and then the index descriptors, and fills in the header only after the last
 * byte has been appended. make_current starts an operation, reloads the record count and reads the
 * record's bytes into the handle's copy, and only then records its number.
 */
#include "relation_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/format.h"
#include "engine/store.h"

std::vector<unsigned char> relation_image(const std::vector<FieldSpec>& fields,
                                          const std::vector<IndexSpec>& indexes,
                                          std::uint8_t lock_byte) {
    // The header is zero up to the root pointers, then four zero bytes per index, so every index
    // starts with an empty tree.
    std::vector<unsigned char> bytes(HDR_ROOTS + 4 * indexes.size(), 0);
    // Little-endian: the low byte is pushed first.
    auto append_u16 = [&bytes](std::uint16_t value) {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    std::uint32_t field_start = static_cast<std::uint32_t>(bytes.size());
    // Each field descriptor is a type byte, a two-byte size, the name and a '|'; {FT_LONG, 0, "n"}
    // takes 1 + 2 + 1 + 1 = 5 bytes.
    for (const FieldSpec& field : fields) {
        bytes.push_back(static_cast<unsigned char>(field.type));
        append_u16(static_cast<std::uint16_t>(field.size));
        bytes.insert(bytes.end(), field.name.begin(), field.name.end());
        bytes.push_back('|');
    }
    std::uint32_t index_start = static_cast<std::uint32_t>(bytes.size());
    // Each index descriptor is a duplicates byte, a key count byte, the name, a ':' and two bytes
    // per key field; {1, "by_n", {0}} takes 1 + 1 + 4 + 1 + 2 = 9 bytes.
    for (const IndexSpec& index : indexes) {
        bytes.push_back(static_cast<unsigned char>(index.dups));
        bytes.push_back(static_cast<unsigned char>(index.keys.size()));
        bytes.insert(bytes.end(), index.name.begin(), index.name.end());
        bytes.push_back(':');
        for (int key : index.keys) append_u16(static_cast<std::uint16_t>(key));
    }
    // The header is written only now because the earlier push_back calls may reallocate, and the
    // offsets are known only now.
    bytes[HDR_SIGNATURE] = '(';
    bytes[HDR_LOCK_BYTE] = lock_byte;
    put_u32(&bytes[HDR_FIELD_DESC_START], field_start);
    put_u32(&bytes[HDR_INDEX_DESC_START], index_start);
    // The record area begins at the end of the image and holds nothing yet.
    put_u32(&bytes[HDR_DATA_START], static_cast<std::uint32_t>(bytes.size()));
    put_u32(&bytes[HDR_NUM_RECORDS], 0);
    put_u32(&bytes[HDR_NEXT_SERIAL], 1);
    put_u16(&bytes[HDR_FIELD_COUNT], static_cast<std::uint16_t>(fields.size()));
    put_u16(&bytes[HDR_INDEX_COUNT], static_cast<std::uint16_t>(indexes.size()));
    return bytes;
}

void truncate_file(const std::string& path, std::uint64_t length) {
    // An ASSERT here returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(length)), 0);
}

void make_current(OpenRelation& relation, std::uint32_t record) {
    begin_operation(relation);
    load_record_count(relation);
    read_record_data(relation, record, relation.current_copy.get());
    relation.current_record = record;
}
