// The consistency checker: proves the invariants of engine/tree.h and of the
// record area on a relation file, and names the first violation in plain
// words. Reads only. Tests run it after every change; albumry-tool offers it.
//
// What it verifies, in this order:
//   - the header and descriptors load (engine/descriptors.h);
//   - the file holds num_records whole slots from data_start;
//   - per index: the root pointer is 0 exactly when there are no records and
//     otherwise names a record whose parent is 0; every link names 0 or a
//     record 1 .. num_records; every balance character is '<', '=' or '>';
//     children name their parent, with the side bit of the side they hang on;
//     every record is reached exactly once from the root; every balance
//     character equals 61 + right subtree size − left subtree size; the
//     in-order sequence is non-decreasing by compare_records.
#pragma once

#include <cstdint>
#include <string>

#include "engine/relation.h"

// The header of a relation file as it was read.
struct RelationSummary {
    long long file_length = 0;
    std::uint8_t signature = 0;
    std::uint8_t lock_byte = 0;
    std::uint32_t field_desc_start = 0;
    std::uint32_t index_desc_start = 0;
    std::uint32_t data_start = 0;
    std::uint32_t num_records = 0;
    std::uint32_t next_serial = 0;
    std::uint16_t field_count = 0;
    std::uint16_t index_count = 0;
    std::uint32_t roots[MAX_INDEXES] = {};
    std::uint16_t record_length = 0;  // known once the descriptors loaded
};

struct CheckResult {
    bool header_read = false;  // the summary holds the file's header
    // RS_OK: checked under the reader's hold, so no writer changed the file
    // meanwhile. RS_TEMP_ABANDONED: a dead writer's LK_TEMP is set (nobody
    // can change the file but repair or Blast); checked all the same.
    // RS_TEMP_LOCKED or another failure: a writer held on, nothing was checked.
    int lock_status = RS_OK;
    bool consistent = false;
    std::string violation;  // the first violation found; empty when consistent
    RelationSummary summary;
};

// Checks the file through a handle (opened by rel_open or rel_open_read_only),
// holding it still against writers meanwhile.
CheckResult check_relation(Relation* relation);

// Opens `file_name` read-only, checks it and closes it. A file that cannot be
// opened or whose layout cannot be loaded is reported as a violation that
// names the reason, and rel_status keeps the status of the refusal.
CheckResult check_relation_file(const char* file_name);

// lock_byte in words, for example "5 users, temporary lock set".
std::string describe_lock_byte(std::uint8_t lock_byte);
