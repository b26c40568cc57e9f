/*
 * Checks a relation file for consistency and reports the first violation it finds as a sentence.
 * check_relation resolves a handle and holds the reader lock. check_held then reads the header
 * summary, confirms that the record area fits in the file, and runs check_index on each index.
 * check_index runs three phases in order: read_links bounds the raw links and balance characters,
 * check_shape walks the tree from the root, and check_order walks it in order comparing record
 * data. Each phase relies on the one before it. check_relation_file opens a file by name; when the
 * open is refused, it still reads what header it can and explains a format refusal.
 */
#include "engine/check.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/compare.h"
#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/lock.h"
#include "engine/registry.h"
#include "engine/store.h"

namespace {

// Formats into a 512-byte buffer; snprintf truncates longer output, so a message is cut to 511
// characters instead of running past the buffer.
std::string printf_text(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Printable ASCII bytes 0x20..0x7E are shown as the character and in hex, for example 'A' (0x41).
// Any other byte is shown in hex only, for example 0x07.
std::string character_text(std::uint8_t character) {
    if (character >= 0x20 && character < 0x7F)
        return printf_text("'%c' (0x%02X)", character, character);
    return printf_text("0x%02X", character);
}

// Returns false only when the read yields fewer than HDR_FIXED_SIZE bytes. The buffer is zeroed
// and sized for the fixed part plus every possible root, so a short read still decodes the fixed
// fields.
bool read_summary(FileAccess& access, HFILE file, RelationSummary& summary) {
    summary.file_length = access.length(file);
    unsigned char header[HDR_ROOTS + 4 * MAX_INDEXES] = {};
    long got = access.read_at(file, 0, header, sizeof header);
    if (got < static_cast<long>(HDR_FIXED_SIZE)) return false;
    summary.signature = header[HDR_SIGNATURE];
    summary.lock_byte = header[HDR_LOCK_BYTE];
    summary.field_desc_start = get_u32(header + HDR_FIELD_DESC_START);
    summary.index_desc_start = get_u32(header + HDR_INDEX_DESC_START);
    summary.data_start = get_u32(header + HDR_DATA_START);
    summary.num_records = get_u32(header + HDR_NUM_RECORDS);
    summary.next_serial = get_u32(header + HDR_NEXT_SERIAL);
    summary.field_count = get_u16(header + HDR_FIELD_COUNT);
    summary.index_count = get_u16(header + HDR_INDEX_COUNT);
    // The loop stops at MAX_INDEXES even when the file's index_count is larger. A root is taken
    // only when all four of its bytes arrived; for example, with got = HDR_ROOTS + 6 only root 0
    // is read, and the others keep the summary's default.
    for (int index = 0; index < MAX_INDEXES && index < summary.index_count; ++index) {
        if (HDR_ROOTS + 4 * (index + 1) <= static_cast<unsigned long>(got)) {
            summary.roots[index] = get_u32(header + HDR_ROOTS + 4 * index);
        }
    }
    return true;
}

// One index's link blocks, by record number ([0] unused), and its name for messages.
struct IndexUnderCheck {
    int index = 0;
    std::string name;
    std::uint32_t count = 0;  // records 1 .. count
    // Nonzero whenever count is nonzero by the time a phase runs, because check_index reports both
    // empty-tree mismatches first.
    std::uint32_t root = 0;
    // Sized count + 1 by read_links; check_shape and check_order look links up here and never read
    // them from the file again.
    std::vector<LinkBlock> blocks;
};

// Phase 1: the root pointer and every link block, read raw; each link names
// 0 or a record, each balance character is '<', '=' or '>'.
std::string read_links(OpenRelation& relation, IndexUnderCheck& tree) {
    const std::string& name = tree.name;
    // Checked before any block is read, so later phases can index blocks[root] without a bounds
    // check.
    if (tree.root > tree.count) {
        return printf_text("%s: the root pointer names record %u, outside records 1..%u",
                           name.c_str(), tree.root, tree.count);
    }
    tree.blocks.assign(tree.count + 1, LinkBlock{});
    for (std::uint32_t record = 1; record <= tree.count; ++record) {
        unsigned char bytes[LINK_BLOCK_SIZE];
        // Each slot starts with one link block per index, in index order, so index i's block lies
        // i blocks into the slot.
        const std::uint64_t offset =
            slot_address(relation, record) + LINK_BLOCK_SIZE * std::uint32_t(tree.index);
        if (relation.access->read_at(relation.file, offset, bytes, LINK_BLOCK_SIZE) !=
            LINK_BLOCK_SIZE) {
            return printf_text("%s: the link block of record %u cannot be read", name.c_str(),
                               record);
        }
        LinkBlock& block = tree.blocks[record];
        block.left = get_u32(bytes + LINK_LEFT);
        block.right = get_u32(bytes + LINK_RIGHT);
        block.parent = get_u32(bytes + LINK_PARENT);
        block.balance = bytes[LINK_BALANCE];
        const char* link_names[] = {"left", "right", "parent"};
        const std::uint32_t links[] = {block.left, block.right, block.parent};
        for (int link = 0; link < 3; ++link) {
            // Only an upper bound is needed: the links are unsigned, and 0 means no link.
            if (links[link] > tree.count) {
                return printf_text(
                    "%s: the %s link of record %u names record %u, outside records 1..%u",
                    name.c_str(), link_names[link], record, links[link], tree.count);
            }
        }
        // Only the character that balance_character extracts is range-checked; check_shape reads
        // the same byte again through side_bit.
        const std::uint8_t character = balance_character(block.balance);
        if (character < BAL_LEFT || character > BAL_RIGHT) {
            return printf_text("%s: record %u has balance character %s, outside '<'..'>'",
                               name.c_str(), record, character_text(character).c_str());
        }
    }
    return "";
}

// Phase 2, the shape: from the root, each record reached once, children and
// parents agreeing with side bits, each balance character the difference of
// its subtrees' sizes.
std::string check_shape(const IndexUnderCheck& tree) {
    const std::string& name = tree.name;
    const std::vector<LinkBlock>& blocks = tree.blocks;
    // read_links has already bounded the root, so this lookup is in range; a root that names a
    // parent fails before the walk begins.
    if (blocks[tree.root].parent != 0) {
        return printf_text("%s: the root, record %u, names record %u as its parent", name.c_str(),
                           tree.root, blocks[tree.root].parent);
    }
    std::vector<bool> reached(tree.count + 1, false);
    std::vector<std::uint32_t> size(tree.count + 1, 0);
    // A post-order walk on an explicit stack. Each record is pushed unexpanded, then pushed again
    // as expanded below its children, so it is popped the second time only after both subtrees
    // have their sizes.
    struct Visit {
        std::uint32_t record;
        bool expanded;
    };
    std::vector<Visit> stack{{tree.root, false}};
    reached[tree.root] = true;
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const LinkBlock& block = blocks[visit.record];
        if (visit.expanded) {
            // Both subtrees are done: the record's size and balance are known.
            const std::uint32_t left = block.left ? size[block.left] : 0;
            const std::uint32_t right = block.right ? size[block.right] : 0;
            size[visit.record] = left + right + 1;
            // Sizes are counted, not heights: with 2 records on the left and 1 on the right, the
            // expected character is BAL_EVEN − 1.
            const long expected = BAL_EVEN + static_cast<long>(right) - static_cast<long>(left);
            if (balance_character(block.balance) != expected) {
                return printf_text(
                    "%s: record %u has balance character %s, but its subtrees hold %u (left) and "
                    "%u (right) records",
                    name.c_str(), visit.record,
                    character_text(balance_character(block.balance)).c_str(), left, right);
            }
            continue;
        }
        stack.push_back({visit.record, true});
        const std::uint32_t children[] = {block.left, block.right};
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t child = children[side];
            if (child == 0) continue;
            const char* side_name = side == 0 ? "left" : "right";
            // reached is set when a record is first pushed, so a cycle or a record hung under two
            // parents is caught here, and this keeps the walk finite.
            if (reached[child]) {
                return printf_text(
                    "%s: record %u is reached twice (again as the %s child of record %u)",
                    name.c_str(), child, side_name, visit.record);
            }
            reached[child] = true;
            if (blocks[child].parent != visit.record) {
                return printf_text(
                    "%s: record %u is the %s child of record %u but names record %u as "
                    "its parent",
                    name.c_str(), child, side_name, visit.record, blocks[child].parent);
            }
            // side_bit must be true exactly for a right child (side 1); the message names the side
            // that the bit claims instead.
            if (side_bit(blocks[child].balance) != (side == 1)) {
                return printf_text(
                    "%s: record %u is the %s child of record %u but its side bit says %s",
                    name.c_str(), child, side_name, visit.record, side == 0 ? "right" : "left");
            }
            stack.push_back({child, false});
        }
    }
    // Together with the twice-reached test, this shows that the tree holds each record 1..count
    // exactly once.
    for (std::uint32_t record = 1; record <= tree.count; ++record) {
        if (!reached[record]) {
            return printf_text("%s: record %u is not reached from the root", name.c_str(), record);
        }
    }
    return "";
}

// Phase 3, the order: the in-order sequence is non-decreasing by
// compare_records. Runs on a sound shape, so the walk is bounded.
std::string check_order(OpenRelation& relation, const IndexUnderCheck& tree) {
    // An iterative in-order walk: path holds the ancestors still to be visited. It ends because
    // check_shape has ruled out cycles and double parents.
    std::vector<std::uint32_t> path;
    // Two buffers swap roles, so each record's data is read once and then kept as previous for the
    // next comparison.
    std::vector<unsigned char> previous(relation.record_length + 1u);
    std::vector<unsigned char> current(relation.record_length + 1u);
    std::uint32_t last = 0;
    std::uint32_t node = tree.root;
    while (node != 0 || !path.empty()) {
        while (node != 0) {
            path.push_back(node);
            node = tree.blocks[node].left;
        }
        node = path.back();
        path.pop_back();
        // The record data follows all index_count link blocks of the slot.
        const std::uint64_t offset =
            slot_address(relation, node) + LINK_BLOCK_SIZE * std::uint32_t(relation.index_count);
        if (relation.access->read_at(relation.file, offset, current.data(),
                                     relation.record_length) != relation.record_length) {
            return printf_text("%s: the data of record %u cannot be read", tree.name.c_str(), node);
        }
        // last is 0 only before the first record. Equal keys pass, because only a positive result
        // (previous after current) is a violation.
        if (last != 0 &&
            compare_records(relation, previous.data(), current.data(), tree.index) > 0) {
            return printf_text("%s: record %u sorts before record %u but follows it in the tree",
                               tree.name.c_str(), node, last);
        }
        previous.swap(current);
        last = node;
        node = tree.blocks[node].right;
    }
    return "";
}

// Checks one index of a relation whose record area is known to be whole.
// Returns the first violation, or an empty text.
std::string check_index(OpenRelation& relation, const RelationSummary& summary, int index) {
    IndexUnderCheck tree;
    tree.index = index;
    tree.name = printf_text("index %d (%s)", index, relation.index_name[index]);
    tree.count = summary.num_records;
    tree.root = summary.roots[index];
    // An empty relation must have a zero root and a non-empty one a nonzero root; the phases run
    // only when this holds.
    if (tree.count == 0) {
        if (tree.root == 0) return "";
        return printf_text("%s: the root pointer names record %u, but there are no records",
                           tree.name.c_str(), tree.root);
    }
    if (tree.root == 0) {
        return printf_text("%s is empty, but there are %u records", tree.name.c_str(), tree.count);
    }
    // Each phase runs only when the one before found nothing: check_shape needs in-range links,
    // and check_order needs an acyclic, fully reached shape.
    std::string violation = read_links(relation, tree);
    if (violation.empty()) violation = check_shape(tree);
    if (violation.empty()) violation = check_order(relation, tree);
    return violation;
}

// Why a file that rel_open refuses as RS_BAD_FORMAT is not a relation, in words.
std::string format_fault(FileAccess& access, HFILE file) {
    // When the signature byte cannot be read or matches, the descriptor reader is rerun on a
    // scratch relation to collect its reason text.
    unsigned char signature = 0;
    if (access.read_at(file, HDR_SIGNATURE, &signature, 1) == 1 &&
        signature != RELATION_SIGNATURE) {
        return "it does not start with '('";
    }
    OpenRelation scratch;
    std::string fault;
    read_descriptors(file, scratch, &fault);
    return fault;
}

}  // namespace

// The count masked by LK_USERS takes the singular only for exactly one; the two lock flags follow
// in a fixed order, for example "1 user, no temporary lock, exclusive lock set".
std::string describe_lock_byte(std::uint8_t lock_byte) {
    int users = lock_byte & LK_USERS;
    std::string text = printf_text("%d %s", users, users == 1 ? "user" : "users");
    text += (lock_byte & LK_TEMP) ? ", temporary lock set" : ", no temporary lock";
    text += (lock_byte & LK_EXCLUSIVE) ? ", exclusive lock set" : ", no exclusive lock";
    return text;
}

namespace {

// The checks, on a file no writer changes meanwhile.
void check_held(OpenRelation& relation, CheckResult& result) {
    // The rest of the check depends on this summary, so a file too short for the fixed header
    // stops here.
    result.header_read = read_summary(*relation.access, relation.file, result.summary);
    if (!result.header_read) {
        result.violation = "the file is too short to hold a relation header";
        return;
    }
    RelationSummary& summary = result.summary;
    // record_length comes from the handle's loaded descriptors, not from the header bytes.
    summary.record_length = relation.record_length;
    // Computed in 64 bits so a large record count cannot wrap. For example, data_start 100 and 3
    // records of 50-byte slots need a file of at least 250 bytes.
    std::uint64_t area_end =
        summary.data_start + std::uint64_t(summary.num_records) * slot_length(relation);
    // An empty relation needs no record area, so this test applies only when there are records.
    if (summary.num_records > 0 && area_end > static_cast<std::uint64_t>(summary.file_length)) {
        result.violation = printf_text(
            "the file ends inside the record area: %u records of %u bytes from offset %u need %llu "
            "bytes, the file has %lld",
            summary.num_records, slot_length(relation), summary.data_start,
            static_cast<unsigned long long>(area_end), summary.file_length);
        return;
    }
    // Indexes are checked in number order, and the first violation ends the check; consistent is
    // set only after all of them pass.
    for (int index = 0; index < relation.index_count; ++index) {
        result.violation = check_index(relation, summary, index);
        if (!result.violation.empty()) return;
    }
    result.consistent = true;
}

}  // namespace

CheckResult check_relation(Relation* handle) {
    CheckResult result;
    // An unknown handle yields the RS_BAD_RELATION text, with lock_status left at RS_OK and
    // nothing checked.
    OpenRelation* open_relation = registry_resolve(handle);
    if (open_relation == nullptr) {
        result.violation = rel_status_text(RS_BAD_RELATION);
        return result;
    }
    OpenRelation& relation = *open_relation;
    // begin_operation precedes the lock attempt. A wait of 1 is reported as RS_TEMP_LOCKED; any
    // other nonzero wait takes its status from op.fault.
    begin_operation(relation);
    const int wait = reader_lock_acquire(relation);
    if (wait != 0) {
        result.lock_status = wait == 1 ? RS_TEMP_LOCKED : relation.op.fault;
        // Only an abandoned temporary lock lets the check go on without the hold; every other
        // failure returns with nothing checked.
        if (result.lock_status != RS_TEMP_ABANDONED) {
            result.violation =
                printf_text("the catalogue could not be held still for the check: %s",
                            rel_status_text(result.lock_status));
            return result;
        }
    }
    // Even when the hold was acquired, having read past an abandoned lock is reported as
    // RS_TEMP_ABANDONED.
    if (relation.read_past_abandoned_lock) result.lock_status = RS_TEMP_ABANDONED;
    check_held(relation, result);
    // The hold is released only when it was acquired.
    if (wait == 0) reader_lock_release(relation);
    return result;
}

CheckResult check_relation_file(const char* file_name) {
    Relation* relation = rel_open_read_only(file_name);
    if (relation == nullptr) {
        // rel_status is saved at once because the calls below may change it; it is restored just
        // before returning, so the caller sees the refusal's status.
        const int status = rel_status;
        CheckResult result;
        result.violation = printf_text("the relation cannot be loaded: %s", rel_message);
        FileAccess& access = system_file_access();
        HFILE file = access.open(file_name, OF_READ);
        if (file != HFILE_ERROR) {
            // The header is read even from a refused file, so the caller gets whatever summary is
            // there. header_read stays false when the file cannot be opened at all.
            result.header_read = read_summary(access, file, result.summary);
            // Only a format refusal gets a further reason appended, as in "...: it has more than
            // 40 fields".
            const std::string fault = status == RS_BAD_FORMAT ? format_fault(access, file) : "";
            if (!fault.empty()) result.violation += ": " + fault;
            access.close(file);
        }
        rel_set_status(status);
        return result;
    }
    // A file that opens is checked through its handle and closed before the result is returned.
    CheckResult result = check_relation(relation);
    rel_close(relation);
    return result;
}
