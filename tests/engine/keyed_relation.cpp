/*
 * Builds the KeyedRelation fixture and helpers that look at a relation's file and handle state
 * below the select and add calls. The constructor writes a fresh relation image of three fields
 * and two indexes to a scratch path and opens it; the destructor closes the handle and deletes the
 * file. link_block_of and key_of call begin_operation and load_record_count before reading a slot,
 * while root_of and num_records_of read header words straight from the file through the handle's
 * descriptor.
 */
#include "keyed_relation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/check.h"
#include "engine/format.h"
#include "tests/support/open_relation_of.h"

LinkBlock link_block_of(OpenRelation& relation, std::uint32_t record, int index) {
    begin_operation(relation);
    load_record_count(relation);
    return read_link_block(relation, record, index);
}

std::uint32_t root_of(OpenRelation& relation, int index) {
    unsigned char bytes[4] = {};
    // Each index has a four-byte root word, so index 1's root is at HDR_ROOTS + 4; a failed read
    // leaves the bytes zeroed and gives 0.
    file_read_at(relation.file, HDR_ROOTS + 4u * index, bytes, 4);
    return get_u32(bytes);
}

std::uint32_t num_records_of(OpenRelation& relation) {
    unsigned char bytes[4] = {};
    file_read_at(relation.file, HDR_NUM_RECORDS, bytes, 4);
    return get_u32(bytes);
}

std::string check_failure(const std::string& path) {
    CheckResult result = check_relation_file(path.c_str());
    // An empty string means consistent, so callers compare against "" or stream the violation as a
    // message.
    return result.consistent ? "" : result.violation;
}

KeyedRelation::KeyedRelation(const std::string& leaf, FileAccess& access)
    : path_(scratch_path(leaf)) {
    put_file_bytes(
        path_,
        relation_image({{FT_SERIAL, 0, "serial"}, {FT_LONG, 0, "key"}, {FT_CHAR, 8, "label"}},
                       {{1, "by_key", {1}}, {0, "by_serial", {0}}}));
    relation_ = rel_open(path_.c_str(), access);
    EXPECT_NE(relation_, nullptr) << rel_message;
}

KeyedRelation::~KeyedRelation() {
    if (relation_ != nullptr) rel_close(relation_);
    std::remove(path_.c_str());
}

std::uint32_t KeyedRelation::add(std::int32_t key, const char* label) {
    KeyedRecord record{};
    record.key = key;
    // At most eight bytes are copied and no terminator is added; the record was zeroed, so a
    // shorter label is padded with zeros, and an eight-character one fills the field.
    std::memcpy(record.label, label, std::min(std::strlen(label), sizeof record.label));
    EXPECT_EQ(rel_add(relation_, &record), 0) << rel_message;
    // After a successful add the handle's current record is the new one, which is how its record
    // number is found.
    return state_of(relation_).current_record;
}

std::vector<KeyedRecord> records_in_order(Relation* relation, int index) {
    std::vector<KeyedRecord> records;
    KeyedRecord record{};
    // SEL_FIRST starts the walk and SEL_NEXT continues until any status other than RS_OK; that
    // status is left in rel_status for the caller to check.
    for (int command = SEL_FIRST; rel_select(relation, index, &record, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        records.push_back(record);
    }
    return records;
}

std::vector<std::int32_t> KeyedRelation::keys_in_order(int index) {
    std::vector<std::int32_t> keys;
    for (const KeyedRecord& record : records_in_order(relation_, index)) keys.push_back(record.key);
    // A walk that stops on anything but RS_NOT_FOUND was stopped by an error, and the keys
    // returned are only the ones read before it.
    EXPECT_EQ(rel_status, RS_NOT_FOUND) << rel_message;
    return keys;
}

std::int32_t KeyedRelation::key_of(std::uint32_t record) {
    KeyedRecord data{};
    begin_operation(state_of(relation_));
    load_record_count(state_of(relation_));
    read_record_data(state_of(relation_), record, &data);
    return data.key;
}

std::uint32_t KeyedRelation::record_with_key(std::int32_t key) {
    // Record numbers run from 1 to the header's count, so 0 is free to mean not found; each key_of
    // call starts its own operation.
    std::uint32_t count = num_records_of(state_of(relation_));
    for (std::uint32_t record = 1; record <= count; ++record) {
        if (key_of(record) == key) return record;
    }
    return 0;
}
