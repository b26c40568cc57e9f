/*
 * Readies a record buffer for storing and tests a key for uniqueness. prepare_record runs one of
 * two passes over the fields: the money pass cuts money fields to whole hundredths, and the serial
 * pass gives every serial field the header's next serial and then advances it. check_unique
 * searches one index tree from its root for a node whose key equals the record's.
 */
#include <cmath>
#include <cstring>

#include "engine/compare.h"
#include "engine/format.h"
#include "engine/store.h"
#include "engine/write.h"

namespace {

// 0.01 as the nearest double: the factor that turns hundredths back into an amount.
constexpr double HUNDREDTH = 0.01;

void cut_money(unsigned char* field) {
    double amount;
    std::memcpy(&amount, field, sizeof amount);
    double hundredths = amount * 100.0;
    // Only amounts whose hundredths fit a signed 32-bit number are cut.
    if (!(hundredths > -2147483648.0 && hundredths < 2147483648.0)) return;
    // A NaN fails both range tests, so it is left as it was, and the range test keeps this cast
    // defined.
    auto whole = static_cast<std::int32_t>(hundredths);
    amount = whole * HUNDREDTH;
    std::memcpy(field, &amount, sizeof amount);
}

}  // namespace

int prepare_record(OpenRelation& relation, void* record, int pass) {
    if (record == nullptr) {
        rel_set_status(RS_NULL_RECORD);
        return RS_NULL_RECORD;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    std::uint32_t serial = 0;
    if (pass == PREPARE_SERIAL) serial = read_header_u32(relation, HDR_NEXT_SERIAL);
    bool has_serial = false;
    for (int field = 0; field < relation.field_count; ++field) {
        unsigned char* value = bytes + relation.field_offset[field];
        if (pass == PREPARE_MONEY && relation.field_type[field] == FT_MONEY) {
            cut_money(value);
        } else if (pass == PREPARE_SERIAL && relation.field_type[field] == FT_SERIAL) {
            put_u32(value, serial);
            has_serial = true;
        }
    }
    // The header moves on by one per record, and only when the relation has a serial field.
    if (has_serial) write_header_u32(relation, HDR_NEXT_SERIAL, serial + 1);
    return 0;
}

int check_unique(OpenRelation& relation, const void* record, int index, std::uint32_t excluded) {
    // An index with dups_flag 1 accepts repeated keys, so nothing is searched.
    if (relation.dups_flag[index] == 1) return 0;
    std::uint32_t node = read_root(relation, index);
    auto visited = node != 0 ? record_buffer(relation) : nullptr;
    KeySpan keys = key_span(relation, index);
    std::uint32_t steps = 0;
    while (node != 0 && !faulted(relation) && take_step(relation, steps)) {
        const unsigned char* node_keys = read_record_keys(relation, node, keys, visited.get());
        if (node_keys == nullptr) break;
        int order = compare_records(relation, record, node_keys, index);
        if (order == 0) {
            if (node == excluded) return 0;
            rel_set_status(RS_DUPLICATE);
            return -1;
        }
        node = read_link(relation, node, index, child_link(order));
    }
    if (faulted(relation)) {
        rel_set_status(relation.op.fault);
        return -1;
    }
    return 0;
}
