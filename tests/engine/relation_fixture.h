// Byte-level fixtures for the engine tests: relation files built from field
// and index lists, temporary paths, and reading or damaging single bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/open_relation.h"
#include "engine/relation.h"
#include "tests/support/scratch_files.h"

struct FieldSpec {
    int type;
    int size;  // stored size (counts for character fields only)
    std::string name;
};

struct IndexSpec {
    int dups;  // 1 = equal keys allowed
    std::string name;
    std::vector<int> keys;
};

// An empty relation file: header, field descriptors right behind the root
// pointers, index descriptors right behind those, the record area right after.
std::vector<unsigned char> relation_image(const std::vector<FieldSpec>& fields,
                                          const std::vector<IndexSpec>& indexes,
                                          std::uint8_t lock_byte = 0);

void truncate_file(const std::string& path, std::uint64_t length);

// Makes record number `record` the handle's current record, as a select that
// found it would: the number, and the bytes by which the handle knows it.
void make_current(OpenRelation& relation, std::uint32_t record);
