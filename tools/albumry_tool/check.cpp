/*
 * Runs the check subcommand. It opens the catalogue read-only, has the engine check it, and prints
 * the header summary with a verdict. A file that cannot be opened exits 2. A file that opens as a
 * file but not as a relation is checked by name and reported inconsistent. An open relation is
 * checked under a lock, and if that lock fails nothing was checked. The exit status is 0 only when
 * the check finds the catalogue consistent.
 */
#include "engine/check.h"

#include <cstdio>

#include "engine/relation.h"
#include "platform/text_encoding.h"
#include "tools/albumry_tool/commands.h"

namespace {

void print_summary(const char* file_name, const CheckResult& result,
                   const RelationLayout& relation) {
    const RelationSummary& summary = result.summary;
    std::printf("file: %s (%lld bytes)\n", file_name, summary.file_length);
    std::printf("lock_byte: 0x%02X (%s)\n", summary.lock_byte,
                describe_lock_byte(summary.lock_byte).c_str());
    std::printf("fields: %u from offset %u\n", summary.field_count, summary.field_desc_start);
    std::printf("indexes: %u from offset %u\n", summary.index_count, summary.index_desc_start);
    // Slot length adds 13 bytes per index to the record length, so two indexes and a 100-byte
    // record give 126.
    std::printf("record length: %u bytes, slot length: %u bytes\n", relation.record_length,
                13u * relation.index_count + relation.record_length);
    std::printf("records: %u from offset %u\n", summary.num_records, summary.data_start);
    std::printf("next serial: %u\n", summary.next_serial);
    // Each index gets one line, with its name taken from the layout and its root taken from the
    // summary.
    for (int index = 0; index < relation.index_count; ++index) {
        std::printf("index %d %s: root %u\n", index, as_utf8(relation.index_name[index]).c_str(),
                    summary.roots[index]);
    }
}

}  // namespace

int run_check(ToolArguments arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: albumry-tool check FILE\n");
        return EXIT_USAGE;
    }
    const char* file_name = arguments[0];
    Relation* relation = rel_open_read_only(file_name);
    // Only a file that cannot be opened is a usage error; any other open failure means the file is
    // there but not sound.
    if (relation == nullptr && rel_status == RS_CANNOT_OPEN) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", file_name, rel_message);
        return EXIT_USAGE;
    }
    if (relation == nullptr) {
        CheckResult result = check_relation_file(file_name);
        // The header lines print only when check_relation_file got as far as reading the header.
        if (result.header_read) {
            std::printf("file: %s (%lld bytes)\n", file_name, result.summary.file_length);
            std::printf("lock_byte: 0x%02X (%s)\n", result.summary.lock_byte,
                        describe_lock_byte(result.summary.lock_byte).c_str());
        }
        std::printf("inconsistent: %s\n", as_utf8(result.violation).c_str());
        return EXIT_UNSOUND;
    }
    CheckResult result = check_relation(relation);
    if (result.lock_status != RS_OK && result.lock_status != RS_TEMP_ABANDONED) {
        // A writer kept the catalogue through the whole wait: nothing was checked.
        std::fprintf(stderr, "albumry-tool: %s: %s; try again\n", file_name,
                     rel_status_text(result.lock_status));
        rel_close(relation);
        return EXIT_UNSOUND;
    }
    // The layout comes from the open relation, so the summary is printed before rel_close.
    print_summary(file_name, result, *rel_layout(relation));
    rel_close(relation);
    if (result.lock_status == RS_TEMP_ABANDONED) {
        std::printf("note: %s\n", rel_status_text(RS_TEMP_ABANDONED));
    }
    if (!result.consistent) {
        std::printf("inconsistent: %s\n", as_utf8(result.violation).c_str());
        return EXIT_UNSOUND;
    }
    std::printf("consistent\n");
    return EXIT_DONE;
}
