// Checked access to the parts of a relation file that change while it is open:
// header counts, root pointers, link blocks and record data.
//
// Every engine call starts with begin_operation. The first failure of the call
// is kept in relation.op.fault and makes the rest of the call harmless:
//   - a read that fails or comes back short (a truncated file) is corruption
//     (RS_CORRUPT_INDEX), never uninitialised bytes;
//   - a record number read from a root pointer or a link outside
//     1 .. op.records is corruption, and 0 is returned in its place;
//   - a write that fails or comes back short is RS_CANNOT_WRITE;
//   - after a fault, reads return zeros and writes are skipped, so walks end
//     and nothing more of the file is changed.
// Callers test faulted() where a result matters and report op.fault.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/format.h"
#include "engine/open_relation.h"

// One link block as it is on disk.
struct LinkBlock {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t parent = 0;
    std::uint8_t balance = BAL_EVEN;  // side bit and balance character
};

// Starts an engine call: clears the fault and the step counts.
void begin_operation(OpenRelation& relation);

// Learns the file's length afresh for this call and maps what it holds
// (file_map_refresh). Returns the length, or −1.
long long learn_file_length(OpenRelation& relation);

// The length learnt in this call, followed by the call's own growth of the
// file; asked of the system when none was learnt yet.
long long known_file_length(OpenRelation& relation);

// Learns the file's length afresh, reads num_records into op.records and
// sizes the walk bounds by it. False on a fault.
bool load_record_count(OpenRelation& relation);

// False, with RS_CANNOT_READ kept, when an access of this call found the file
// shorter than its mapping: another program cut it, and what was read is zeros.
bool mapping_intact(OpenRelation& relation);

// Writes num_records and takes it as op.records.
void store_record_count(OpenRelation& relation, std::uint32_t count);

// Takes `count` as op.records without writing num_records, for a bulk add
// that writes its slots before it counts them: learns the file's length
// afresh, so that the slots just written lie in the mapping too.
void take_uncounted_records(OpenRelation& relation, std::uint32_t count);

// Keeps `status` as the call's failure unless one is already kept.
void set_fault(OpenRelation& relation, int status);
inline bool faulted(const OpenRelation& relation) {
    return relation.op.fault != 0;
}

// Starts the walks of one index: the step budget is per index.
void begin_walks(OpenRelation& relation);

// Counts one step of a walk (`walk_steps` counts the steps of this one walk).
// False, with RS_CORRUPT_INDEX kept, when the walk or the budget is exhausted:
// a sound tree never needs that many, a cycle always does.
inline bool take_step(OpenRelation& relation, std::uint32_t& walk_steps) {
    if (faulted(relation)) return false;
    ++walk_steps;
    ++relation.op.steps;
    if (walk_steps > relation.op.walk_limit || relation.op.steps > relation.op.step_budget) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return false;
    }
    return true;
}

// Layout arithmetic (64-bit so that hostile counts cannot wrap).
inline std::uint32_t slot_length(const OpenRelation& relation) {
    return LINK_BLOCK_SIZE * relation.index_count + relation.record_length;
}
inline std::uint64_t slot_address(const OpenRelation& relation, std::uint32_t record) {
    return relation.data_start + static_cast<std::uint64_t>(record - 1) *
                                     static_cast<std::uint64_t>(slot_length(relation));
}

// Header fields (4-byte numbers) at `offset`.
std::uint32_t read_header_u32(OpenRelation& relation, std::uint32_t offset);
void write_header_u32(OpenRelation& relation, std::uint32_t offset, std::uint32_t value);

// Root pointer of an index; a value outside 0 .. op.records is corruption.
std::uint32_t read_root(OpenRelation& relation, int index);
void write_root(OpenRelation& relation, int index, std::uint32_t record);

// One 4-byte link (LINK_LEFT, LINK_RIGHT, LINK_PARENT) of `record` in `index`.
inline std::uint32_t read_link(OpenRelation& relation, std::uint32_t record, int index,
                               std::uint32_t link);
inline void write_link(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t link,
                       std::uint32_t value);

// The left link for direction −1, the right link for +1.
inline std::uint32_t child_link(int direction) {
    return direction < 0 ? LINK_LEFT : LINK_RIGHT;
}

// The balance byte; a balance character outside ';'..'?' is corruption.
inline std::uint8_t read_balance(OpenRelation& relation, std::uint32_t record, int index);
inline void write_balance(OpenRelation& relation, std::uint32_t record, int index,
                          std::uint8_t balance);

// Whole link blocks.
LinkBlock read_link_block(OpenRelation& relation, std::uint32_t record, int index);
void write_link_block(OpenRelation& relation, std::uint32_t record, int index,
                      const LinkBlock& block);

// Record data (record_length bytes). read_record_data returns false on a fault.
bool read_record_data(OpenRelation& relation, std::uint32_t record, void* buffer);
// The bytes of the record data that the key fields of an index cover: all
// that compare_records looks at in a record.
struct KeySpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;  // begin == end: no key bytes
};
KeySpan key_span(const OpenRelation& relation, int index);

// The key bytes of `record` at their places in a record: in place in the
// mapping when they lie there, else read through the file layer into their
// places in `buffer` (record_length bytes), which is then returned. Only the
// bytes of `span` may be looked at. Null on a fault. A descent reads one key
// per node instead of one record.
inline const unsigned char* read_record_keys(OpenRelation& relation, std::uint32_t record,
                                             const KeySpan& span, unsigned char* buffer);
void write_record_data(OpenRelation& relation, std::uint32_t record, const void* buffer);

// Raw bytes at a file offset, with the fault rules above.
bool read_bytes(OpenRelation& relation, std::uint64_t offset, void* buffer, std::size_t count);
void write_bytes(OpenRelation& relation, std::uint64_t offset, const void* buffer,
                 std::size_t count);

// A work buffer of record_length + 1 bytes, or null with RS_NO_MEMORY kept.
std::unique_ptr<unsigned char[]> record_buffer(OpenRelation& relation);

// The handle's own work buffers, for the hot paths that would otherwise
// allocate on every call: one for the keys a search visits, one for a record
// read aside before it is handed out. Null with RS_NO_MEMORY kept.
enum class WorkBuffer { search_keys = 0, read_aside = 1 };
unsigned char* work_buffer(OpenRelation& relation, WorkBuffer which);

// Balance byte arithmetic: the character changes by `delta`, the side bit stays.
inline std::uint8_t balance_character(std::uint8_t balance) {
    return balance & BALANCE_MASK;
}
inline bool side_bit(std::uint8_t balance) {
    return (balance & SIDE_BIT) != 0;
}
inline std::uint8_t adjust_balance(std::uint8_t balance, int delta) {
    return static_cast<std::uint8_t>((balance & SIDE_BIT) | ((balance + delta) & BALANCE_MASK));
}

// Inline definitions. The tree walks make thousands of these accesses per
// operation; slots that lie in the file mapping are read and written in place
// while nothing needs to see every call (engine/store.cpp, note_mapped_slots).

// A record number read from the file must name a slot in use, or be 0.
std::uint32_t checked_record(OpenRelation& relation, std::uint32_t value);
std::uint8_t checked_balance(OpenRelation& relation, std::uint8_t balance);

// The ways through the file layer, one checked call per access.
std::uint32_t read_link_checked(OpenRelation& relation, std::uint32_t record, int index,
                                std::uint32_t link);
void write_link_checked(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t link,
                        std::uint32_t value);
std::uint8_t read_balance_checked(OpenRelation& relation, std::uint32_t record, int index);
void write_balance_checked(OpenRelation& relation, std::uint32_t record, int index,
                           std::uint8_t balance);
const unsigned char* read_record_keys_checked(OpenRelation& relation, std::uint32_t record,
                                              const KeySpan& span, unsigned char* buffer);

// Where the slot of `record` lies in memory, when an access may go there
// directly: the record is in use, its slot is mapped and the call has no
// fault. Otherwise null, and the access takes the checked way.
inline const unsigned char* slot_in_place(const OpenRelation& relation, std::uint32_t record) {
    if (record - 1u >= relation.op.records || record > relation.op.mapped_slots ||
        faulted(relation)) {
        return nullptr;
    }
    return relation.map.base + slot_address(relation, record);
}

inline unsigned char* writable_slot_in_place(const OpenRelation& relation, std::uint32_t record) {
    if (!relation.map.writable) return nullptr;
    return const_cast<unsigned char*>(slot_in_place(relation, record));
}

inline std::uint32_t read_link(OpenRelation& relation, std::uint32_t record, int index,
                               std::uint32_t link) {
    if (const unsigned char* slot = slot_in_place(relation, record)) {
        std::uint32_t value = get_u32(slot + LINK_BLOCK_SIZE * index + link);
        return value <= relation.op.records ? value : checked_record(relation, value);
    }
    return read_link_checked(relation, record, index, link);
}

inline void write_link(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t link,
                       std::uint32_t value) {
    if (unsigned char* slot = writable_slot_in_place(relation, record)) {
        put_u32(slot + LINK_BLOCK_SIZE * index + link, value);
        return;
    }
    write_link_checked(relation, record, index, link, value);
}

inline std::uint8_t read_balance(OpenRelation& relation, std::uint32_t record, int index) {
    if (const unsigned char* slot = slot_in_place(relation, record)) {
        std::uint8_t balance = slot[LINK_BLOCK_SIZE * index + LINK_BALANCE];
        std::uint8_t character = balance_character(balance);
        if (character >= BAL_LEFT2 && character <= BAL_RIGHT2) return balance;
        return checked_balance(relation, balance);
    }
    return read_balance_checked(relation, record, index);
}

inline void write_balance(OpenRelation& relation, std::uint32_t record, int index,
                          std::uint8_t balance) {
    if (unsigned char* slot = writable_slot_in_place(relation, record)) {
        slot[LINK_BLOCK_SIZE * index + LINK_BALANCE] = balance;
        return;
    }
    write_balance_checked(relation, record, index, balance);
}

inline const unsigned char* read_record_keys(OpenRelation& relation, std::uint32_t record,
                                             const KeySpan& span, unsigned char* buffer) {
    if (const unsigned char* slot = slot_in_place(relation, record)) {
        return slot + LINK_BLOCK_SIZE * relation.index_count;
    }
    return read_record_keys_checked(relation, record, span, buffer);
}
