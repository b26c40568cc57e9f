// A small relation for tests of the trees, retrieval and writes, with ways to
// look at its links and to run the checker on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/relation.h"
#include "engine/store.h"
#include "relation_fixture.h"

// The raw link block of `record` in `index` and the root pointer, read from the file.
LinkBlock link_block_of(OpenRelation& relation, std::uint32_t record, int index);
std::uint32_t root_of(OpenRelation& relation, int index);
std::uint32_t num_records_of(OpenRelation& relation);

// The checker's verdict, as a test assertion message: "" when consistent.
std::string check_failure(const std::string& path);

// A relation of records {serial, key (FT_LONG), label (8 characters)} with
// index 0 on key (duplicates allowed) and index 1 on serial (unique), open
// for one test. Records are added and found by key.
struct KeyedRecord {
    std::int32_t serial;
    std::int32_t key;
    char label[8];
};
static_assert(sizeof(KeyedRecord) == 16);
// The bytes of one record slot: the link blocks of both indexes, then the record.
constexpr std::uint32_t KEYED_SLOT_LENGTH = 2 * LINK_BLOCK_SIZE + sizeof(KeyedRecord);

// The records of index `index` of any relation of KeyedRecords, in walk
// order with their serials, read with SEL_FIRST / SEL_NEXT.
std::vector<KeyedRecord> records_in_order(Relation* relation, int index);

class KeyedRelation {
  public:
    // Opened through `access`, which must outlive it.
    explicit KeyedRelation(const std::string& leaf, FileAccess& access = system_file_access());
    ~KeyedRelation();
    KeyedRelation(const KeyedRelation&) = delete;
    KeyedRelation& operator=(const KeyedRelation&) = delete;

    Relation* relation() const { return relation_; }
    const std::string& path() const { return path_; }
    // Adds a record with this key; returns its record number (the new current).
    std::uint32_t add(std::int32_t key, const char* label = "");
    // The keys of index `index` in order, read with SEL_FIRST / SEL_NEXT.
    std::vector<std::int32_t> keys_in_order(int index = 0);
    // The key stored in record `record`.
    std::int32_t key_of(std::uint32_t record);
    // The record number holding `key` (the first found), 0 when none.
    std::uint32_t record_with_key(std::int32_t key);

  private:
    std::string path_;
    Relation* relation_ = nullptr;
};
