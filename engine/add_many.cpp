// rel_add_many: the order of its writes, and why.
//
// Repair trusts the record data of slots 1 .. num_records and nothing else
// (engine/repair.h). So the load changes no byte of those records, and writes
// num_records last: that one 4-byte write is the moment the new records join
// the relation. Before it, under LK_TEMP, when the indexes are built:
//
//   0. The build sorts old and new records together and makes every link
//      block in memory (engine/index_build.h). It only reads.
//   1. The new slots, behind slot num_records, with their link blocks and
//      their records, serials filled in. Those bytes are free
//      (engine/format.h): a crash or a failure here (a full disk, the likely
//      one, since only these writes grow the file) leaves the old relation
//      exactly, sound without repair.
//   2. The link blocks of the old records, then the root pointers. Meanwhile
//      the old records' links name new records, which the count does not
//      hold yet. Readers wait out the writer's hold and never see this; after
//      a crash here the checker fails the file, and repair relinks records
//      1 .. num_records: the old relation.
//   3. next_serial, raised past the new serials, so that the count never
//      covers a serial that next_serial does not exceed.
//   4. num_records = old count + new records: the new relation is whole.
//
// When a few records go into a large relation they are linked one at a time
// instead: step 1 writes fresh link blocks, and step 2 is tree_insert of each
// new record, which changes old records' links as it goes; steps 3 and 4 are
// the same, and so is what a crash leaves.
//
// A crash after step 4 leaves only LK_TEMP set, which Blast clears. No step
// overwrites record data in use, so no record stored before is ever lost.
// Every check that can refuse the whole load runs before step 1: the count
// and length of the file, and keys a unique index would receive twice.
#include "engine/add_many.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <vector>

#include "engine/compare.h"
#include "engine/index_build.h"
#include "engine/key_sort.h"
#include "engine/store.h"
#include "engine/tree.h"
#include "engine/write.h"
#include "engine/write_operation.h"

namespace {

unsigned char* record_at(OpenRelation& relation, unsigned char* records, std::uint32_t position) {
    return records + static_cast<std::size_t>(position) * relation.record_length;
}

// A unique index must not receive a key twice: neither one it holds already
// nor one that two of the new records share. 0, or the status to fail with.
int refuse_duplicates(OpenRelation& relation, unsigned char* records, std::uint32_t count) {
    for (int index = 0; index < relation.index_count; ++index) {
        if (relation.dups_flag[index] == 1) continue;
        for (std::uint32_t position = 0; position < count; ++position) {
            begin_walks(relation);
            if (check_unique(relation, record_at(relation, records, position), index, 0) != 0) {
                return rel_status;
            }
        }
        std::vector<std::uint32_t> positions(count);
        std::iota(positions.begin(), positions.end(), 0u);
        auto order = [&](std::uint32_t a, std::uint32_t b) {
            return static_cast<int>(compare_records(relation, record_at(relation, records, a),
                                                    record_at(relation, records, b), index));
        };
        stable_sort_records(positions, order);
        for (std::uint32_t at = 1; at < count; ++at) {
            if (order(positions[at - 1], positions[at]) == 0) return RS_DUPLICATE;
        }
    }
    return 0;
}

// Writes `first_serial` + position into every serial field of each record.
// Returns whether the relation has a serial field.
bool assign_serials(OpenRelation& relation, unsigned char* records, std::uint32_t count,
                    std::uint32_t first_serial) {
    bool has_serial = false;
    for (int field = 0; field < relation.field_count; ++field) {
        if (relation.field_type[field] != FT_SERIAL) continue;
        has_serial = true;
        for (std::uint32_t position = 0; position < count; ++position) {
            put_u32(record_at(relation, records, position) + relation.field_offset[field],
                    first_serial + position);
        }
    }
    return has_serial;
}

// Step 1: the records as slots from `first` on, some tens of kilobytes per
// write, with the link blocks the build made for them, or fresh ones.
void write_new_slots(OpenRelation& relation, unsigned char* records, std::uint32_t first,
                     std::uint32_t count, const BuiltLinks* links) {
    constexpr std::size_t CHUNK_BYTES = 64 * 1024;
    const std::uint32_t length = slot_length(relation);
    const std::uint32_t blocks = LINK_BLOCK_SIZE * relation.index_count;
    const std::uint32_t per_chunk =
        static_cast<std::uint32_t>(std::max<std::size_t>(1, CHUNK_BYTES / length));
    std::vector<unsigned char> chunk(static_cast<std::size_t>(per_chunk) * length);
    for (std::uint32_t done = 0; done < count && !faulted(relation);) {
        std::uint32_t slots = std::min(per_chunk, count - done);
        for (std::uint32_t slot = 0; slot < slots; ++slot) {
            unsigned char* at = chunk.data() + static_cast<std::size_t>(slot) * length;
            if (links != nullptr) {
                std::memcpy(at, links->of(first + done + slot), blocks);
            } else {
                for (std::uint32_t block = 0; block < blocks; block += LINK_BLOCK_SIZE) {
                    std::memset(at + block, 0, LINK_BALANCE);
                    at[block + LINK_BALANCE] = BAL_EVEN;
                }
            }
            std::memcpy(at + blocks, record_at(relation, records, done + slot),
                        relation.record_length);
        }
        write_bytes(relation, slot_address(relation, first + done), chunk.data(),
                    static_cast<std::size_t>(slots) * length);
        done += slots;
    }
}

// Step 2 for a few records: each linked as rel_add links it.
int link_each(OpenRelation& relation, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t record = first; record <= last; ++record) {
        if (int status = tree_insert(relation, record)) return status;
    }
    return 0;
}

int add_many_locked(OpenRelation& relation, unsigned char* records, std::uint32_t count,
                    Linking linking) {
    if (!load_record_count(relation)) return relation.op.fault;
    const std::uint32_t existing = read_header_u32(relation, HDR_NUM_RECORDS);
    if (faulted(relation)) return relation.op.fault;
    if (count > std::numeric_limits<std::uint32_t>::max() - existing) return RS_CANNOT_WRITE;
    // As for one add: a sound file reaches at least the first new slot, and a
    // count that points further is damage (writing there would grow the file
    // past a hole).
    long long length = known_file_length(relation);
    if (length < 0 || static_cast<std::uint64_t>(length) < slot_address(relation, existing + 1)) {
        return RS_CORRUPT_INDEX;
    }
    // Serials first: a unique index may be on a serial field.
    const std::uint32_t next_serial = read_header_u32(relation, HDR_NEXT_SERIAL);
    if (faulted(relation)) return relation.op.fault;
    const bool has_serial = assign_serials(relation, records, count, next_serial);
    if (int status = refuse_duplicates(relation, records, count)) return status;

    const std::uint32_t total = existing + count;
    const bool each = linking == Linking::one_at_a_time ||
                      (linking == Linking::by_rule && link_one_at_a_time(existing, count));
    if (each) {
        write_new_slots(relation, records, existing + 1, count, nullptr);
        if (faulted(relation)) return relation.op.fault;
        take_uncounted_records(relation, total);
        if (int status = link_each(relation, existing + 1, total)) return status;
    } else {
        BuiltLinks links;
        if (int status = build_links(relation, BuildInput{total, existing, records}, links)) {
            return status;
        }
        write_new_slots(relation, records, existing + 1, count, &links);
        write_built_links(relation, links, 1, existing);
        write_built_roots(relation, links);
        if (faulted(relation)) return relation.op.fault;
    }
    if (has_serial) write_header_u32(relation, HDR_NEXT_SERIAL, next_serial + count);
    if (faulted(relation)) return relation.op.fault;
    store_record_count(relation, total);
    if (faulted(relation)) return relation.op.fault;

    relation.current_record = total;
    std::memcpy(relation.current_copy.get(), record_at(relation, records, count - 1),
                relation.record_length);
    return 0;
}

}  // namespace

bool link_one_at_a_time(std::uint32_t existing, std::uint32_t added) {
    // Measured with albums in title order (bench/RESULTS.md): a build costs
    // about 0.4 µs a record at 1,000 to 10,000 records and 1.2 µs at 100,000
    // (it grows with existing + added); linking one album costs about 0.05 µs
    // for every record already there at 10,000 and 0.1 µs at 100,000 (so it
    // grows with added × existing). They meet at a number of albums that grows
    // slowly with the catalogue: about 4 at 1,000 records, 8 to 10 at 10,000,
    // 15 to 18 at 100,000. One at a time, then, while the albums added are no
    // more than the bits of the count less four (6, 10 and 13 there).
    const auto bits = static_cast<std::uint64_t>(std::bit_width(existing));
    return std::uint64_t{added} + 4 <= bits;
}

int rel_add_many(Relation* handle, void* records, std::uint32_t count) {
    return add_many(handle, records, count, Linking::by_rule);
}

int add_many(Relation* handle, void* records, std::uint32_t count, Linking linking) {
    OpenRelation* relation = writable_relation(handle);
    if (relation == nullptr) return -1;
    if (records == nullptr && count > 0) return fail_operation(RS_NULL_RECORD);
    begin_operation(*relation);
    auto* bytes = static_cast<unsigned char*>(records);
    for (std::uint32_t position = 0; position < count; ++position) {
        prepare_record(*relation, record_at(*relation, bytes, position), PREPARE_MONEY);
    }
    if (count == 0) {
        rel_set_status(RS_OK);
        return 0;
    }
    if (int status = lock_for_writing(*relation)) return fail_operation(status);
    int status;
    try {
        status = add_many_locked(*relation, bytes, count, linking);
    } catch (const std::bad_alloc&) {
        status = RS_NO_MEMORY;
    }
    return unlock_and_finish(*relation, status);
}
