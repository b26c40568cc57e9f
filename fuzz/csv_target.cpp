// Fuzz target: a CSV file of arbitrary bytes imported into an empty album
// catalogue. Besides crashes, hangs and sanitizer reports, these are
// findings: a catalogue that fails the checker afterwards, a count of albums
// that differs from the albums the import says it added, and an import that
// does not come round: the catalogue exported to CSV, that file imported into
// another empty catalogue and exported again must give the same file.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/csv/csv_transfer.h"
#include "catalogue/album.h"
#include "catalogue/schema_image.h"
#include "engine/check.h"
#include "engine/format.h"
#include "fuzz/scratch_file.h"

namespace {

Relation* open_empty_catalogue(const std::string& path) {
    std::vector<std::uint8_t> image(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    image[HDR_LOCK_BYTE] = 0;
    write_whole_file(path, image.data(), image.size());
    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) fuzz_finding("the empty catalogue cannot be opened: %s", rel_message);
    return relation;
}

ArchiveResult import_from(Relation* relation, const std::string& csv) {
    HFILE file = file_open(csv.c_str(), OF_READ);
    if (file == HFILE_ERROR) fuzz_finding("%s cannot be opened", csv.c_str());
    ArchiveResult result = import_csv(
        relation, file, csv, [](const char*) { return true; }, nullptr);
    file_close(file);
    return result;
}

std::string export_to(Relation* relation, const std::string& csv) {
    FileReplacement replacement;
    HFILE file = file_open_replacement(csv.c_str(), replacement);
    ArchiveResult result = export_csv(relation, IX_ALBUM, file, csv, nullptr);
    close_exported_csv(file, replacement, csv, result);
    if (!result.complete) fuzz_finding("export: %s", result.error.c_str());
    std::ifstream in(csv, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string input = scratch_file("input.csv");
    static const std::string first_csv = scratch_file("first.csv");
    static const std::string second_csv = scratch_file("second.csv");
    static const std::string catalogue = scratch_file("catalogue.rel");
    static const std::string copy = scratch_file("copy.rel");
    write_whole_file(input, data, size);

    Relation* relation = open_empty_catalogue(catalogue);
    const ArchiveResult result = import_from(relation, input);
    if (result.complete != result.error.empty()) {
        fuzz_finding("complete %d, error '%s'", result.complete, result.error.c_str());
    }
    if (rel_count(relation) != result.albums) {
        fuzz_finding("the import added %d albums, the catalogue counts %d", result.albums,
                     rel_count(relation));
    }
    CheckResult check = check_relation(relation);
    if (!check.consistent) fuzz_finding("the check fails: %s", check.violation.c_str());
    if (result.complete) {
        const std::string first = export_to(relation, first_csv);
        Relation* again = open_empty_catalogue(copy);
        const ArchiveResult reimport = import_from(again, first_csv);
        if (!reimport.complete)
            fuzz_finding("the export does not import: %s", reimport.error.c_str());
        if (export_to(again, second_csv) != first) fuzz_finding("the export does not come round");
        rel_close(again);
    }
    rel_close(relation);
    return 0;
}
