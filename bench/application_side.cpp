/*
 * Times the application's own commands on one catalogue. First it exports the source catalogue to
 * an archive, then imports that archive into a fresh catalogue, then prints a listing of the
 * imported catalogue onto the headless printer and browses it in the query dialog. The steps must
 * run in this order, because import reads the archive that export wrote, and printing and browsing
 * read the imported catalogue. Each step checks its album count against `albums`, and its
 * Measurement is stopped with the number of albums handled. The archive and the imported catalogue
 * are removed at the end.
 */
#include "bench/application_side.h"

#include <cstdio>

#include "archive/transfer/archive_transfer.h"
#include "bench/catalogue_files.h"
#include "bench/file_counts.h"
#include "bench/query_browsing.h"
#include "bench/timing.h"
#include "engine/relation.h"
#include "platform/headless/print_jobs.h"
#include "platform/printer.h"
#include "print/listing/listing_layout.h"

namespace {

Relation* open_relation(const std::string& path) {
    Relation* relation = rel_open(path.c_str(), bench_files());
    if (relation == nullptr) bench_fail(path.c_str(), rel_message);
    return relation;
}

void close_relation(Relation* relation) {
    if (rel_close(relation) != 0) bench_fail("rel_close", rel_message);
}

void export_catalogue(const std::string& source, const std::string& archive, std::int32_t albums,
                      Measurement& measurement) {
    Relation* relation = open_relation(source);
    // Any earlier archive is removed before a file is opened for its replacement.
    std::remove(archive.c_str());
    FileReplacement replacement;
    HFILE file = file_open_replacement(archive.c_str(), replacement);
    if (file == HFILE_ERROR) bench_fail("cannot create", archive.c_str());
    // The timing covers the export and the closing of the archive, but not opening the catalogue
    // or creating the file.
    Timed timed(measurement, true);
    ArchiveResult result = export_albums(relation, IX_ALBUM, file, archive, nullptr, bench_files());
    close_exported_archive(file, replacement, archive, result);
    timed.stop(static_cast<std::uint64_t>(result.albums));
    // The export must be complete and must have written exactly `albums` albums.
    if (!result.complete || result.albums != albums) bench_fail("export", result.error.c_str());
    close_relation(relation);
}

void import_archive(const std::string& archive, const std::string& target, std::int32_t albums,
                    Measurement& measurement) {
    // The import always goes into a freshly written empty catalogue.
    create_catalogue(target);
    Relation* relation = open_relation(target);
    HFILE file = bench_files().open(archive.c_str(), OF_READ);
    if (file == HFILE_ERROR) bench_fail("cannot open", archive.c_str());
    // Only import_albums is timed; the archive is closed after the timer stops.
    Timed timed(measurement, true);
    ArchiveResult result = import_albums(relation, file, archive, nullptr, nullptr, bench_files());
    timed.stop(static_cast<std::uint64_t>(result.albums));
    bench_files().close(file);
    // Three counts must agree: the albums the import reports, the expected number, and what the
    // catalogue now holds.
    if (!result.complete || result.albums != albums || rel_count(relation) != albums) {
        bench_fail("import", result.error.c_str());
    }
    close_relation(relation);
}

// The listing onto the headless backend's printer, which keeps each page as a
// list of drawing operations: layout, reads and drawing calls, no rendering.
int print_catalogue(const std::string& path, std::int32_t albums, Measurement& measurement) {
    Relation* relation = open_relation(path);
    // Clearing beforehand makes this listing the only recorded job, which the size check below
    // relies on.
    headless::clear_printing();
    HDC dc = create_dc("PDF", "Benchmark", "listing.pdf", nullptr);
    if (dc == nullptr) bench_fail("create_dc", "no printer device context");
    AlbumRecord album{};
    // The page number is handed to draw_listing and afterwards must equal the number of recorded
    // pages.
    std::int16_t page = 1;
    Timed timed(measurement, true);
    int started = escape(dc, STARTDOC, LISTING_DOCUMENT_NAME);
    const ListingAlbums listing = read_listing(relation, IX_ALBUM, album);
    if (listing.count != albums) bench_fail("read_listing", rel_status_text(listing.status));
    draw_listing(dc, listing.lines, page, nullptr);
    int ended = escape(dc, ENDDOC);
    timed.stop(static_cast<std::uint64_t>(albums));
    delete_dc(dc);

    // Every album on a line of its own, under one header a page.
    if (headless::print_jobs().size() != 1) bench_fail("printing", "no job was recorded");
    const headless::RecordedJob& job = headless::print_jobs().front();
    std::size_t lines = 0;
    for (const auto& recorded : job.pages) lines += recorded.size();
    int pages = static_cast<int>(job.pages.size());
    // For 100 albums on 3 pages, 103 recorded operations are expected. Both escape calls must also
    // have returned a positive value.
    if (started <= 0 || ended <= 0 || pages != page ||
        lines != static_cast<std::size_t>(albums + pages)) {
        bench_fail("printing", "the listing's pages are not what was drawn");
    }
    headless::clear_printing();
    close_relation(relation);
    return pages;
}

}  // namespace

// Any value outside the four listed commands falls through to "?".
const char* command_name(Command command) {
    switch (command) {
        case Command::export_archive:
            return "export";
        case Command::import_archive:
            return "import";
        case Command::print_listing:
            return "printed listing";
        case Command::query_next:
            return "query dialog, next album";
    }
    return "?";
}

ApplicationResults run_application(const std::string& source, std::int32_t albums,
                                   const std::string& directory) {
    ApplicationResults results;
    std::string name = std::to_string(albums);
    std::string archive = directory + "/albums_" + name + ".rla";
    std::string imported = directory + "/imported_" + name + ".rel";

    export_catalogue(source, archive, albums, results[Command::export_archive]);
    import_archive(archive, imported, albums, results[Command::import_archive]);
    results.listing_pages = print_catalogue(imported, albums, results[Command::print_listing]);
    browse_query_dialog(imported, albums, results[Command::query_next]);

    std::remove(archive.c_str());
    std::remove(imported.c_str());
    return results;
}
