/*
 * Repairs a relation file from the command line and reports what changed. run_repair reads FILE
 * and an optional --force flag and passes them to repair_relation_file. Any failure from the
 * repair ends the run with a message on stderr. A successful repair prints its RepairOutcome
 * through print_outcome. check_relation_file then checks the file again, and that check alone
 * decides between EXIT_DONE and EXIT_UNSOUND.
 */
#include "engine/repair.h"

#include <cstdio>

#include "engine/check.h"
#include "platform/text_encoding.h"
#include "tools/albumry_tool/arguments.h"
#include "tools/albumry_tool/commands.h"

namespace {

// Plural endings are chosen per count: serials_shared 1 prints "1 record shares ... differs", and
// 2 prints "2 records share ... differ".
void print_outcome(const char* file_name, const RepairOutcome& outcome) {
    std::printf("file: %s\n", file_name);
    std::printf("lock_byte: 0x%02X (%s)\n", outcome.lock_byte,
                describe_lock_byte(outcome.lock_byte).c_str());
    std::printf("records: %u counted, %u kept\n", outcome.records_before, outcome.records_after);
    if (outcome.duplicates_removed > 0) {
        std::printf("removed: %u exact duplicate%s (same serial, same bytes)\n",
                    outcome.duplicates_removed, outcome.duplicates_removed == 1 ? "" : "s");
    }
    if (outcome.serials_shared > 0) {
        std::printf(
            "note: %u record%s share%s a serial with another record but differ%s: a write cut "
            "short can leave such a mix of two records; look at them with list\n",
            outcome.serials_shared, outcome.serials_shared == 1 ? "" : "s",
            outcome.serials_shared == 1 ? "s" : "", outcome.serials_shared == 1 ? "s" : "");
    }
    if (outcome.slots_missing > 0) {
        std::printf("dropped: %u counted record%s beyond the end of the file\n",
                    outcome.slots_missing, outcome.slots_missing == 1 ? "" : "s");
    }
    // The earlier serial is shown only when the repair changed it.
    if (outcome.next_serial_after != outcome.next_serial_before) {
        std::printf("next serial: %u (raised from %u)\n", outcome.next_serial_after,
                    outcome.next_serial_before);
    } else {
        std::printf("next serial: %u\n", outcome.next_serial_after);
    }
}

}  // namespace

int run_repair(ToolArguments arguments) {
    const char* file_name = nullptr;
    bool force = false;
    if (!parse_file_and_flag(arguments, "--force", false, file_name, force)) {
        std::fprintf(stderr, "usage: albumry-tool repair FILE [--force]\n");
        return EXIT_USAGE;
    }
    RepairOutcome outcome = repair_relation_file(file_name, force);
    // A refusal is tested before the status and leaves the repair undone. It reports live_users
    // and exits EXIT_UNSOUND, not EXIT_USAGE.
    if (outcome.refused) {
        std::fprintf(stderr,
                     "albumry-tool: %s is in use: open %u time%s in running programs. Close it "
                     "there and repair again, or give --force.\n",
                     file_name, outcome.live_users, outcome.live_users == 1 ? "" : "s");
        return EXIT_UNSOUND;
    }
    // An unopenable file counts as a usage error, and its message comes from rel_message rather
    // than from the outcome.
    if (outcome.status == RS_CANNOT_OPEN) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", file_name, rel_message);
        return EXIT_USAGE;
    }
    if (outcome.status != RS_OK) {
        std::fprintf(stderr, "albumry-tool: %s: repair stopped: %s\n", file_name,
                     rel_status_text(outcome.status));
        return EXIT_UNSOUND;
    }
    print_outcome(file_name, outcome);
    if (outcome.nothing_to_rebuild) {
        std::printf("nothing to rebuild: the relation has no indexes and its records no bytes\n");
    }
    // The summary is already printed at this point, so an inconsistent file shows it and still
    // exits EXIT_UNSOUND.
    CheckResult check = check_relation_file(file_name);
    if (!check.consistent) {
        std::printf("inconsistent: %s\n", as_utf8(check.violation).c_str());
        return EXIT_UNSOUND;
    }
    std::printf(outcome.nothing_to_rebuild
                    ? "consistent\n"
                    : "repaired: every index rebuilt from the record data; consistent\n");
    return EXIT_DONE;
}
