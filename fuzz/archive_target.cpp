// Fuzz target: an archive of arbitrary bytes imported into an empty album
// catalogue, and then once more into the catalogue it filled. Besides
// crashes, hangs and sanitizer reports, these are findings: a catalogue that
// fails the checker afterwards, and a count of albums that differs from the
// albums the import says it added.
#include <cstdint>
#include <vector>

#include "archive/transfer/archive_transfer.h"
#include "catalogue/schema_image.h"
#include "engine/check.h"
#include "engine/format.h"
#include "fuzz/scratch_file.h"

namespace {

ArchiveResult import_once(Relation* relation, const std::string& archive) {
    HFILE file = file_open(archive.c_str(), OF_READ);
    if (file == HFILE_ERROR) fuzz_finding("the archive cannot be opened");
    ArchiveResult result = import_albums(
        relation, file, archive, [](const char*) { return true; }, nullptr);
    file_close(file);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string archive = scratch_file("archive.rla");
    static const std::string catalogue = scratch_file("catalogue.rel");
    write_whole_file(archive, data, size);
    std::vector<std::uint8_t> image(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    image[HDR_LOCK_BYTE] = 0;
    write_whole_file(catalogue, image.data(), image.size());

    Relation* relation = rel_open(catalogue.c_str());
    if (relation == nullptr) fuzz_finding("the empty catalogue cannot be opened: %s", rel_message);
    std::int32_t added = 0;
    for (int round = 0; round < 2; ++round) {
        ArchiveResult result = import_once(relation, archive);
        if (result.complete != result.error.empty()) {
            fuzz_finding("import %d: complete %d, error '%s'", round, result.complete,
                         result.error.c_str());
        }
        added += result.albums;
        if (rel_count(relation) != added) {
            fuzz_finding("import %d added %d albums, the catalogue counts %d", round, added,
                         rel_count(relation));
        }
        CheckResult check = check_relation(relation);
        if (!check.consistent) {
            fuzz_finding("import %d leaves the catalogue failing the check: %s", round,
                         check.violation.c_str());
        }
        if (!result.complete) break;
    }
    rel_close(relation);
    return 0;
}
