#include "engine/store.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "engine/compare.h"

namespace {

// A record number handed to an access must name a slot in use.
bool valid_record(OpenRelation& relation, std::uint32_t record) {
    if (record == 0 || record > relation.op.records) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return false;
    }
    return true;
}

std::uint64_t link_address(const OpenRelation& relation, std::uint32_t record, int index) {
    return slot_address(relation, record) + LINK_BLOCK_SIZE * static_cast<std::uint32_t>(index);
}

// Sizes the walk bounds for a relation of `records` records. A sound tree of
// n records is bit_width(n) levels deep; while a change is under way a path
// can be a few levels longer, so twice that bounds every single walk. Keeping
// every node's subtrees within one record of each other can move a share of
// all the records on one insert or removal (up to about 5 steps per record
// measured, for keys added in order), so the budget of one index's walks
// grows with the records as well, with a wide margin: a sound tree must
// never run out of it, and a damaged one still stops within a fraction of a
// second.
// Records that the file is too short to hold do not count.
void size_walks(OpenRelation& relation, std::uint32_t records, long long length) {
    std::uint32_t slot = slot_length(relation);
    if (slot > 0 && length >= 0) {
        std::uint64_t room = length > relation.data_start
                                 ? (static_cast<std::uint64_t>(length) - relation.data_start) / slot
                                 : 0;
        if (room + 1 < records) records = static_cast<std::uint32_t>(room + 1);
    }
    auto levels = static_cast<std::uint32_t>(std::bit_width(records));
    relation.op.walk_limit = 2 * levels + 4;
    std::uint64_t budget =
        64ull * records + 64ull * relation.op.walk_limit * relation.op.walk_limit;
    relation.op.step_budget =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(budget, UINT32_MAX));
}

// Works out op.mapped_slots: the slots that lie wholly in the bytes the
// mapping serves, unless the access watches every mapped access.
void note_mapped_slots(OpenRelation& relation) {
    relation.op.mapped_slots = 0;
    const FileMapping& map = relation.map;
    std::uint32_t slot = slot_length(relation);
    if (map.file != relation.file || map.served <= relation.data_start || slot == 0 ||
        !file_map_in_place(relation.map)) {
        return;
    }
    std::uint64_t slots = (map.served - relation.data_start) / slot;
    relation.op.mapped_slots =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(slots, UINT32_MAX));
}

}  // namespace

std::uint32_t checked_record(OpenRelation& relation, std::uint32_t value) {
    if (value > relation.op.records) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return 0;
    }
    return value;
}

long long known_file_length(OpenRelation& relation) {
    if (relation.op.length_learnt && relation.map.file == relation.file) {
        return static_cast<long long>(relation.map.length);
    }
    return relation.access->length(relation.file);
}

long long learn_file_length(OpenRelation& relation) {
    long long length = file_map_refresh(relation.map, *relation.access, relation.file);
    relation.op.length_learnt = length >= 0;
    return length;
}

void begin_operation(OpenRelation& relation) {
    relation.op = OperationState{};
}

bool load_record_count(OpenRelation& relation) {
    // Every operation starts here, so the file's length is learnt afresh:
    // another process may have grown it since the last operation, or another
    // program cut it short.
    long long length =
        relation.op.length_learnt ? known_file_length(relation) : learn_file_length(relation);
    unsigned char bytes[4];
    if (!read_bytes(relation, HDR_NUM_RECORDS, bytes, 4)) return false;
    std::uint32_t count = get_u32(bytes);
    // A slot is written before it is counted and the file never shrinks, so
    // counted slots past the end of the file are damage. Record numbers are
    // bounded by the slots the file holds: no link can then send a read or a
    // write past its end, where a write would grow the file without bound.
    if (length < 0) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return false;
    }
    std::uint32_t slot = slot_length(relation);
    std::uint64_t slots = slot == 0 ? count : 0;  // slots of no bytes all fit
    if (slot != 0 && static_cast<std::uint64_t>(length) > relation.data_start) {
        slots = (static_cast<std::uint64_t>(length) - relation.data_start) / slot;
    }
    relation.op.records = slots < count ? static_cast<std::uint32_t>(slots) : count;
    size_walks(relation, relation.op.records, length);
    note_mapped_slots(relation);
    return true;
}

bool mapping_intact(OpenRelation& relation) {
    if (!file_map_broken(relation.map)) return true;
    set_fault(relation, RS_CANNOT_READ);
    return false;
}

void store_record_count(OpenRelation& relation, std::uint32_t count) {
    unsigned char bytes[4];
    put_u32(bytes, count);
    write_bytes(relation, HDR_NUM_RECORDS, bytes, 4);
    if (faulted(relation)) return;
    // Keep the walk bounds no tighter than the larger relation needs.
    if (count >= relation.op.records) size_walks(relation, count, known_file_length(relation));
    relation.op.records = count;
    // A slot this call added may lie in the mapping now.
    note_mapped_slots(relation);
}

void take_uncounted_records(OpenRelation& relation, std::uint32_t count) {
    long long length = learn_file_length(relation);
    relation.op.records = count;
    size_walks(relation, count, length);
    note_mapped_slots(relation);
}

void set_fault(OpenRelation& relation, int status) {
    if (relation.op.fault == 0) relation.op.fault = status;
}

void begin_walks(OpenRelation& relation) {
    relation.op.steps = 0;
}

bool read_bytes(OpenRelation& relation, std::uint64_t offset, void* buffer, std::size_t count) {
    if (!faulted(relation)) {
        long got = file_map_read(relation.map, relation.file, offset, buffer, count);
        if (got == static_cast<long>(count)) return true;
        set_fault(relation, RS_CORRUPT_INDEX);
    }
    std::memset(buffer, 0, count);
    return false;
}

void write_bytes(OpenRelation& relation, std::uint64_t offset, const void* buffer,
                 std::size_t count) {
    if (faulted(relation)) return;
    long put = file_map_write(relation.map, relation.file, offset, buffer, count);
    if (put != static_cast<long>(count)) set_fault(relation, RS_CANNOT_WRITE);
}

std::uint32_t read_header_u32(OpenRelation& relation, std::uint32_t offset) {
    unsigned char bytes[4];
    read_bytes(relation, offset, bytes, 4);
    return get_u32(bytes);
}

void write_header_u32(OpenRelation& relation, std::uint32_t offset, std::uint32_t value) {
    unsigned char bytes[4];
    put_u32(bytes, value);
    write_bytes(relation, offset, bytes, 4);
}

std::uint32_t read_root(OpenRelation& relation, int index) {
    return checked_record(relation, read_header_u32(relation, HDR_ROOTS + 4u * index));
}

void write_root(OpenRelation& relation, int index, std::uint32_t record) {
    write_header_u32(relation, HDR_ROOTS + 4u * index, record);
}

std::uint32_t read_link_checked(OpenRelation& relation, std::uint32_t record, int index,
                                std::uint32_t link) {
    if (!valid_record(relation, record)) return 0;
    unsigned char bytes[4];
    read_bytes(relation, link_address(relation, record, index) + link, bytes, 4);
    return checked_record(relation, get_u32(bytes));
}

void write_link_checked(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t link,
                        std::uint32_t value) {
    if (!valid_record(relation, record)) return;
    unsigned char bytes[4];
    put_u32(bytes, value);
    write_bytes(relation, link_address(relation, record, index) + link, bytes, 4);
}

std::uint8_t read_balance_checked(OpenRelation& relation, std::uint32_t record, int index) {
    std::uint8_t balance = BAL_EVEN;
    if (!valid_record(relation, record) ||
        !read_bytes(relation, link_address(relation, record, index) + LINK_BALANCE, &balance, 1)) {
        return BAL_EVEN;
    }
    return checked_balance(relation, balance);
}

std::uint8_t checked_balance(OpenRelation& relation, std::uint8_t balance) {
    std::uint8_t character = balance_character(balance);
    if (character < BAL_LEFT2 || character > BAL_RIGHT2) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return BAL_EVEN;
    }
    return balance;
}

void write_balance_checked(OpenRelation& relation, std::uint32_t record, int index,
                           std::uint8_t balance) {
    if (!valid_record(relation, record)) return;
    write_bytes(relation, link_address(relation, record, index) + LINK_BALANCE, &balance, 1);
}

LinkBlock read_link_block(OpenRelation& relation, std::uint32_t record, int index) {
    LinkBlock block;
    if (!valid_record(relation, record)) return block;
    unsigned char bytes[LINK_BLOCK_SIZE];
    if (!read_bytes(relation, link_address(relation, record, index), bytes, LINK_BLOCK_SIZE)) {
        return block;
    }
    block.left = checked_record(relation, get_u32(bytes + LINK_LEFT));
    block.right = checked_record(relation, get_u32(bytes + LINK_RIGHT));
    block.parent = checked_record(relation, get_u32(bytes + LINK_PARENT));
    block.balance = bytes[LINK_BALANCE];
    return block;
}

void write_link_block(OpenRelation& relation, std::uint32_t record, int index,
                      const LinkBlock& block) {
    if (!valid_record(relation, record)) return;
    unsigned char bytes[LINK_BLOCK_SIZE];
    put_u32(bytes + LINK_LEFT, block.left);
    put_u32(bytes + LINK_RIGHT, block.right);
    put_u32(bytes + LINK_PARENT, block.parent);
    bytes[LINK_BALANCE] = block.balance;
    write_bytes(relation, link_address(relation, record, index), bytes, LINK_BLOCK_SIZE);
}

bool read_record_data(OpenRelation& relation, std::uint32_t record, void* buffer) {
    if (!valid_record(relation, record)) {
        std::memset(buffer, 0, relation.record_length);
        return false;
    }
    return read_bytes(relation, link_address(relation, record, relation.index_count), buffer,
                      relation.record_length);
}

KeySpan key_span(const OpenRelation& relation, int index) {
    KeySpan span{relation.record_length, 0};
    int keys = key_field_count(relation, index);
    for (int key = 0; key < keys; ++key) {
        int field = key_field_number(relation, index, key);
        if (field < 0 || field >= relation.field_count || field >= MAX_FIELDS) continue;
        span.begin = std::min<std::uint32_t>(span.begin, relation.field_offset[field]);
        span.end = std::max<std::uint32_t>(
            span.end, relation.field_offset[field] + relation.field_size[field]);
    }
    span.end = std::min<std::uint32_t>(span.end, relation.record_length);
    if (span.begin >= span.end) span = KeySpan{};
    return span;
}

const unsigned char* read_record_keys_checked(OpenRelation& relation, std::uint32_t record,
                                              const KeySpan& span, unsigned char* buffer) {
    if (!valid_record(relation, record)) return nullptr;
    if (span.begin == span.end) return faulted(relation) ? nullptr : buffer;
    if (!read_bytes(relation, link_address(relation, record, relation.index_count) + span.begin,
                    buffer + span.begin, span.end - span.begin)) {
        return nullptr;
    }
    return buffer;
}

void write_record_data(OpenRelation& relation, std::uint32_t record, const void* buffer) {
    if (!valid_record(relation, record)) return;
    write_bytes(relation, link_address(relation, record, relation.index_count), buffer,
                relation.record_length);
}

std::unique_ptr<unsigned char[]> record_buffer(OpenRelation& relation) {
    std::unique_ptr<unsigned char[]> buffer(
        new (std::nothrow) unsigned char[relation.record_length + 1u]);
    if (!buffer) set_fault(relation, RS_NO_MEMORY);
    return buffer;
}

unsigned char* work_buffer(OpenRelation& relation, WorkBuffer which) {
    std::unique_ptr<unsigned char[]>& buffer = relation.work[static_cast<int>(which)];
    if (!buffer) buffer = record_buffer(relation);
    return buffer.get();
}
