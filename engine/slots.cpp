#include <cstring>

#include "engine/format.h"
#include "engine/store.h"
#include "engine/write.h"

std::uint32_t append_slot(OpenRelation& relation, const void* record) {
    std::uint32_t count = read_header_u32(relation, HDR_NUM_RECORDS);
    std::uint32_t added = count + 1;
    if (faulted(relation) || added == 0) return 0;
    // The area is contiguous and the file never shrinks, so a sound file
    // reaches at least the new slot's start. A count that points further
    // leaves no slot that may be written: writing there would grow the file
    // without bound. That is the add's RS_CANNOT_WRITE (no slot could be
    // taken); the fault lies in the count, which no index holds.
    long long length = known_file_length(relation);
    if (length < 0 || static_cast<std::uint64_t>(length) < slot_address(relation, added)) {
        set_fault(relation, RS_CANNOT_WRITE);
        return 0;
    }
    // The new slot is written before it is counted: a failure leaves the count
    // as it was. One write: fresh link blocks, then the record.
    unsigned char slot[LAYOUT_LIMIT];
    std::uint32_t blocks = LINK_BLOCK_SIZE * relation.index_count;
    for (std::uint32_t at = 0; at < blocks; at += LINK_BLOCK_SIZE) {
        put_u32(slot + at + LINK_LEFT, 0);
        put_u32(slot + at + LINK_RIGHT, 0);
        put_u32(slot + at + LINK_PARENT, 0);
        slot[at + LINK_BALANCE] = BAL_EVEN;
    }
    std::memcpy(slot + blocks, record, relation.record_length);
    relation.op.records = added;
    write_bytes(relation, slot_address(relation, added), slot, blocks + relation.record_length);
    if (faulted(relation)) {
        relation.op.records = count;
        return 0;
    }
    store_record_count(relation, added);
    return faulted(relation) ? 0 : added;
}

void compact_slots(OpenRelation& relation, std::uint32_t freed) {
    std::uint32_t last = read_header_u32(relation, HDR_NUM_RECORDS);
    if (faulted(relation)) return;
    if (freed == 0 || freed > last) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return;
    }
    relation.op.records = last;
    if (freed != last) {
        unsigned char slot[LAYOUT_LIMIT];
        std::uint32_t length = slot_length(relation);
        read_bytes(relation, slot_address(relation, last), slot, length);
        write_bytes(relation, slot_address(relation, freed), slot, length);
        if (faulted(relation)) return;
        if (relation.current_record == last) relation.current_record = freed;
        // The moved record keeps its links; those that named it now name `freed`.
        for (int index = 0; index < relation.index_count; ++index) {
            LinkBlock block = read_link_block(relation, freed, index);
            if (block.parent == 0) {
                write_root(relation, index, freed);
            } else {
                write_link(relation, block.parent, index,
                           side_bit(block.balance) ? LINK_RIGHT : LINK_LEFT, freed);
            }
            if (block.left != 0) write_link(relation, block.left, index, LINK_PARENT, freed);
            if (block.right != 0) write_link(relation, block.right, index, LINK_PARENT, freed);
        }
    }
    store_record_count(relation, last - 1);
}
