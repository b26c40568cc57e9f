// Byte-level fixtures for the engine tests: relation files built from field
// and index lists, temporary paths, and reading or damaging single bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/open_relation.h"
#include "engine/relation.h"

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

// A fresh path in the test's temporary directory (any old file removed).
std::string temp_path(const std::string& leaf);

void write_file(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> read_file(const std::string& path);
std::uint8_t file_byte(const std::string& path, std::uint64_t offset);
std::uint32_t file_u32(const std::string& path, std::uint64_t offset);
void poke_byte(const std::string& path, std::uint64_t offset, std::uint8_t value);
void poke_u32(const std::string& path, std::uint64_t offset, std::uint32_t value);
void truncate_file(const std::string& path, std::uint64_t length);

// Makes record number `record` the handle's current record, as a select that
// found it would: the number, and the bytes by which the handle knows it.
void make_current(OpenRelation& relation, std::uint32_t record);
