#include "engine/index_build.h"

#include <algorithm>
#include <new>

#include "engine/compare.h"
#include "engine/key_sort.h"
#include "engine/store.h"

namespace {

// A record in the sort, with the first 20 bytes of its first key field when
// that is a text, as numbers that order as compare_chars orders the texts:
// each byte before the text's end maps to 1..255 in the signed order
// compare_chars uses, the end and what follows it to 0. Unequal prefixes
// decide; equal ones leave the order to compare_records. Sorting mostly on
// these keeps the comparisons in memory the processor caches, instead of in
// slots all over the file; 20 bytes tell most names and titles apart, or
// hold them whole. 24 bytes an entry.
struct SortEntry {
    std::uint64_t high = 0;    // bytes 0-7, the first the most significant
    std::uint64_t middle = 0;  // bytes 8-15
    std::uint32_t low = 0;     // bytes 16-19
    std::uint32_t record = 0;
};
constexpr std::uint32_t PREFIX_BYTES = 20;

void take_prefix(SortEntry& entry, const unsigned char* text, std::uint32_t size) {
    const std::uint32_t length = std::min(size, PREFIX_BYTES);
    for (std::uint32_t at = 0; at < length && text[at] != 0; ++at) {
        auto value = static_cast<signed char>(text[at]);
        auto rank = static_cast<std::uint32_t>(value < 0 ? value + 129 : value + 128);
        if (at < 8) {
            entry.high |= static_cast<std::uint64_t>(rank) << (8 * (7 - at));
        } else if (at < 16) {
            entry.middle |= static_cast<std::uint64_t>(rank) << (8 * (15 - at));
        } else {
            entry.low |= rank << (8 * (19 - at));
        }
    }
}

// The record data a build reads: from the file (in place where it is
// mapped) or from the caller's memory for records not written yet.
class RecordSource {
  public:
    RecordSource(OpenRelation& relation, const BuildInput& input, int index)
        : relation_(relation), input_(input), span_(key_span(relation, index)) {}

    // The record's data, of which only the key bytes of the index may be
    // looked at; null when it cannot be read (the fault is kept).
    const unsigned char* keys(std::uint32_t record, unsigned char* buffer) {
        if (record > input_.in_file) {
            return input_.pending +
                   static_cast<std::size_t>(record - input_.in_file - 1) * relation_.record_length;
        }
        return read_record_keys(relation_, record, span_, buffer);
    }

  private:
    OpenRelation& relation_;
    const BuildInput& input_;
    KeySpan span_;
};

// Orders the entries of one index. A key that cannot be read compares
// equal; the fault it leaves in the relation ends the build after the sort.
class KeyOrder {
  public:
    KeyOrder(OpenRelation& relation, int index, RecordSource& source)
        : relation_(relation),
          index_(index),
          source_(source),
          first_(record_buffer(relation)),
          second_(record_buffer(relation)) {}

    bool ready() const { return first_ && second_; }

    // Fills the entries of records 1 .. count, with prefixes when the index's
    // first key field is a text (compare_field compares every type code but
    // the numeric ones as text).
    void take_entries(std::vector<SortEntry>& entries) {
        for (std::size_t at = 0; at < entries.size(); ++at) {
            entries[at].record = static_cast<std::uint32_t>(at + 1);
        }
        if (key_field_count(relation_, index_) == 0) return;
        const int field = key_field_number(relation_, index_, 0);
        if (field < 0 || field >= relation_.field_count || field >= MAX_FIELDS) return;
        const int type = relation_.field_type[field];
        if (type >= FT_SHORT && type <= FT_SERIAL) return;
        const std::uint32_t offset = relation_.field_offset[field];
        const std::uint32_t size = relation_.field_size[field];
        prefix_decides_ = key_field_count(relation_, index_) == 1;
        prefix_is_whole_ = size <= PREFIX_BYTES;
        for (SortEntry& entry : entries) {
            const unsigned char* keys = source_.keys(entry.record, first_.get());
            if (keys == nullptr) return;
            take_prefix(entry, keys + offset, size);
        }
    }

    int operator()(const SortEntry& first, const SortEntry& second) {
        if (first.high != second.high) return first.high < second.high ? -1 : 1;
        if (first.middle != second.middle) return first.middle < second.middle ? -1 : 1;
        if (first.low != second.low) return first.low < second.low ? -1 : 1;
        // Equal texts that end inside the prefix are equal keys.
        if (prefix_decides_ && (prefix_is_whole_ || (first.low & 0xFF) == 0)) return 0;
        const unsigned char* a = source_.keys(first.record, first_.get());
        const unsigned char* b = source_.keys(second.record, second_.get());
        if (a == nullptr || b == nullptr) return 0;
        return compare_records(relation_, a, b, index_);
    }

  private:
    OpenRelation& relation_;
    int index_;
    RecordSource& source_;
    std::unique_ptr<unsigned char[]> first_;
    std::unique_ptr<unsigned char[]> second_;
    bool prefix_decides_ = false;   // the text is the index's only key field
    bool prefix_is_whole_ = false;  // the field fits in the prefix
};

// Makes the link blocks of one index for the records in key order.
class TreeMaker {
  public:
    TreeMaker(const std::vector<std::uint32_t>& in_order, int index, BuiltLinks& links)
        : in_order_(in_order), index_(index), links_(links) {}

    // Hangs the `count` records from position `first` of the key order below
    // `parent` (0 = at the root) on the side `right`; returns the record at
    // the top of that range, or 0 for an empty range. The middle record goes
    // on top with count / 2 records on its left, so no two sizes differ by
    // more than one anywhere; the depth is that of the tree, at most 32.
    std::uint32_t hang(std::size_t first, std::size_t count, std::uint32_t parent, bool right) {
        if (count == 0) return 0;
        const std::size_t left_count = count / 2;
        const std::size_t right_count = count - 1 - left_count;
        const std::uint32_t node = in_order_[first + left_count];
        const std::uint32_t left = hang(first, left_count, node, false);
        const std::uint32_t right_child = hang(first + left_count + 1, right_count, node, true);
        const int character =
            BAL_EVEN + static_cast<int>(right_count) - static_cast<int>(left_count);
        unsigned char* block = links_.blocks.data() +
                               static_cast<std::size_t>(node - 1) * links_.stride +
                               LINK_BLOCK_SIZE * static_cast<std::uint32_t>(index_);
        put_u32(block + LINK_LEFT, left);
        put_u32(block + LINK_RIGHT, right_child);
        put_u32(block + LINK_PARENT, parent);
        block[LINK_BALANCE] =
            static_cast<unsigned char>(character | (parent != 0 && right ? SIDE_BIT : 0));
        return node;
    }

  private:
    const std::vector<std::uint32_t>& in_order_;
    int index_;
    BuiltLinks& links_;
};

// The records of `input` in the key order of one index, equal keys in
// record order. 0, or the status of the failure.
int sort_records(OpenRelation& relation, const BuildInput& input, int index,
                 std::vector<std::uint32_t>& in_order) {
    RecordSource source(relation, input, index);
    KeyOrder order(relation, index, source);
    if (!order.ready()) return relation.op.fault;
    std::vector<SortEntry> entries(input.count);
    order.take_entries(entries);
    if (faulted(relation)) return relation.op.fault;
    stable_sort_records(entries,
                        [&order](const SortEntry& a, const SortEntry& b) { return order(a, b); });
    if (faulted(relation)) return relation.op.fault;
    in_order.resize(entries.size());
    for (std::size_t at = 0; at < entries.size(); ++at) in_order[at] = entries[at].record;
    return 0;
}

}  // namespace

int build_links(OpenRelation& relation, const BuildInput& input, BuiltLinks& links) {
    if (faulted(relation)) return relation.op.fault;
    try {
        // Every index sorted first, its order kept in 4 bytes a record, so
        // that the sort's entries are gone before the link blocks are made.
        std::vector<std::vector<std::uint32_t>> orders(relation.index_count);
        for (int index = 0; index < relation.index_count; ++index) {
            if (int status = sort_records(relation, input, index, orders[index])) return status;
        }
        links.count = input.count;
        links.stride = LINK_BLOCK_SIZE * relation.index_count;
        links.blocks.assign(static_cast<std::size_t>(input.count) * links.stride, 0);
        for (int index = 0; index < relation.index_count; ++index) {
            links.roots[index] =
                TreeMaker(orders[index], index, links).hang(0, input.count, 0, false);
        }
    } catch (const std::bad_alloc&) {
        set_fault(relation, RS_NO_MEMORY);
    }
    return relation.op.fault;
}

void write_built_links(OpenRelation& relation, const BuiltLinks& links, std::uint32_t first,
                       std::uint32_t last) {
    if (links.stride == 0) return;
    for (std::uint32_t record = first; record <= last && !faulted(relation); ++record) {
        write_bytes(relation, slot_address(relation, record), links.of(record), links.stride);
    }
}

void write_built_roots(OpenRelation& relation, const BuiltLinks& links) {
    for (int index = 0; index < relation.index_count; ++index) {
        write_root(relation, index, links.roots[index]);
    }
}

int build_indexes(OpenRelation& relation, std::uint32_t records) {
    BuiltLinks links;
    if (int status = build_links(relation, BuildInput{records, records, nullptr}, links)) {
        return status;
    }
    write_built_links(relation, links, 1, records);
    write_built_roots(relation, links);
    return relation.op.fault;
}
