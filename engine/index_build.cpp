#include "engine/index_build.h"

#include <algorithm>
#include <compare>
#include <new>
#include <numeric>
#include <vector>

#include "engine/compare.h"
#include "engine/key_sort.h"
#include "engine/store.h"

namespace {

// The first 16 bytes of a record's first key field when that is a text, as
// two numbers that order as compare_chars orders the texts: each byte before
// the text's end maps to 1..255 in the signed order compare_chars uses, the
// end and what follows it to 0. Unequal prefixes decide; equal ones leave the
// order to compare_records. Sorting mostly on these keeps the comparisons in
// memory the processor caches, instead of in slots all over the file.
struct TextPrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    auto operator<=>(const TextPrefix&) const = default;
};
constexpr std::uint32_t PREFIX_BYTES = 16;

TextPrefix text_prefix(const unsigned char* text, std::uint32_t size) {
    TextPrefix prefix;
    std::uint32_t length = std::min(size, PREFIX_BYTES);
    for (std::uint32_t at = 0; at < length && text[at] != 0; ++at) {
        auto value = static_cast<signed char>(text[at]);
        auto rank = static_cast<std::uint64_t>(value < 0 ? value + 129 : value + 128);
        std::uint64_t& word = at < 8 ? prefix.high : prefix.low;
        word |= rank << (8 * (7 - at % 8));
    }
    return prefix;
}

// Orders record numbers by the keys of one index, reading the keys in place
// where the file is mapped. A key that cannot be read compares equal; the
// fault it leaves in the relation ends the build after the sort.
class KeyOrder {
  public:
    KeyOrder(Relation& relation, int index, std::uint32_t records)
        : relation_(relation),
          index_(index),
          span_(key_span(relation, index)),
          first_(record_buffer(relation)),
          second_(record_buffer(relation)) {
        if (ready()) take_prefixes(records);
    }

    bool ready() const { return first_ && second_; }

    int operator()(std::uint32_t first, std::uint32_t second) {
        if (!prefixes_.empty()) {
            const TextPrefix& a = prefixes_[first - 1];
            const TextPrefix& b = prefixes_[second - 1];
            if (a != b) return a < b ? -1 : 1;
        }
        const unsigned char* a = read_record_keys(relation_, first, span_, first_.get());
        const unsigned char* b = read_record_keys(relation_, second, span_, second_.get());
        if (a == nullptr || b == nullptr) return 0;
        return compare_records(relation_, a, b, index_);
    }

  private:
    // Prefixes for an index whose first key field is a text (compare_field
    // compares every type code but the numeric ones as text).
    void take_prefixes(std::uint32_t records) {
        if (key_field_count(relation_, index_) == 0) return;
        int field = key_field_number(relation_, index_, 0);
        if (field < 0 || field >= relation_.field_count || field >= MAX_FIELDS) return;
        int type = relation_.field_type[field];
        if (type >= FT_SHORT && type <= FT_SERIAL) return;
        std::uint32_t offset = relation_.field_offset[field];
        std::uint32_t size = relation_.field_size[field];
        prefixes_.resize(records);
        for (std::uint32_t record = 1; record <= records && !faulted(relation_); ++record) {
            const unsigned char* keys = read_record_keys(relation_, record, span_, first_.get());
            if (keys != nullptr) prefixes_[record - 1] = text_prefix(keys + offset, size);
        }
    }

    Relation& relation_;
    int index_;
    KeySpan span_;
    std::unique_ptr<unsigned char[]> first_;
    std::unique_ptr<unsigned char[]> second_;
    std::vector<TextPrefix> prefixes_;  // by record number − 1; empty: none
};

// Writes the link blocks of one index for records in key order.
class TreeWriter {
  public:
    TreeWriter(Relation& relation, int index, const std::vector<std::uint32_t>& in_order)
        : relation_(relation), index_(index), in_order_(in_order) {}

    // Hangs the `count` records from position `first` of the key order below
    // `parent` (0 = at the root) on the side `right`; returns the record at
    // the top of that range, or 0 for an empty range. The middle record goes
    // on top with count / 2 records on its left, so no two sizes differ by
    // more than one anywhere; the depth is that of the tree, at most 32.
    std::uint32_t hang(std::size_t first, std::size_t count, std::uint32_t parent, bool right) {
        if (count == 0) return 0;
        std::size_t left_count = count / 2;
        std::size_t right_count = count - 1 - left_count;
        std::uint32_t node = in_order_[first + left_count];
        LinkBlock block;
        block.parent = parent;
        block.left = hang(first, left_count, node, false);
        block.right = hang(first + left_count + 1, right_count, node, true);
        int character = BAL_EVEN + static_cast<int>(right_count) - static_cast<int>(left_count);
        block.balance =
            static_cast<std::uint8_t>(character | (parent != 0 && right ? SIDE_BIT : 0));
        write_link_block(relation_, node, index_, block);
        return node;
    }

  private:
    Relation& relation_;
    int index_;
    const std::vector<std::uint32_t>& in_order_;
};

int build_index(Relation& relation, int index, std::vector<std::uint32_t>& records) {
    // Slot order first: the stable sort keeps equal keys in it.
    std::iota(records.begin(), records.end(), 1u);
    KeyOrder order(relation, index, static_cast<std::uint32_t>(records.size()));
    if (!order.ready() || faulted(relation)) return relation.op.fault;
    stable_sort_records(records,
                        [&order](std::uint32_t a, std::uint32_t b) { return order(a, b); });
    if (faulted(relation)) return relation.op.fault;
    std::uint32_t root = TreeWriter(relation, index, records).hang(0, records.size(), 0, false);
    write_root(relation, index, root);
    return relation.op.fault;
}

}  // namespace

int build_indexes(Relation& relation, std::uint32_t records) {
    if (faulted(relation)) return relation.op.fault;
    if (relation.index_count == 0) return 0;
    try {
        std::vector<std::uint32_t> in_order(records);
        for (int index = 0; index < relation.index_count; ++index) {
            if (int status = build_index(relation, index, in_order)) return status;
        }
    } catch (const std::bad_alloc&) {
        set_fault(relation, RS_NO_MEMORY);
    }
    return relation.op.fault;
}
