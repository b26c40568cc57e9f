/*
 * Writes a catalogue out as CSV. export_csv gives walk_for_export callbacks that put the header
 * row first and then one row per album into a CsvOutput buffer. That buffer reaches the file
 * through FileAccess in 64 KiB pieces as it grows, and once more at the end. A failed write ends
 * the walk with an error that names the CSV file. close_exported_csv takes that result, lets
 * finish_exported_file act on result.complete, and turns any failure there into an incomplete
 * result.
 */
#include "archive/csv/album_row.h"
#include "archive/csv/csv_messages.h"
#include "archive/csv/csv_transfer.h"
#include "archive/csv/csv_writer.h"
#include "archive/transfer/export_walk.h"

namespace {

// The file's text, written in large pieces as it grows.
class CsvOutput {
  public:
    CsvOutput(FileAccess& access, HFILE file) : access_(access), file_(file) {}

    // Each row becomes one CR LF record in the pending text; nothing reaches the file until write
    // is called.
    void add_row(const CsvRow& row) { append_csv_record(pending_, row); }

    // Writes what is pending once there is much of it, or all of it when
    // `all`. Returns "" or the system's reason for a failed write.
    std::string write(bool all) {
        constexpr std::size_t PIECE = 64 * 1024;
        std::string reason;
        // Unless `all`, nothing is written while less than PIECE (64 KiB) is pending: a 100 KiB
        // buffer goes out whole at once, while a 40 KiB one waits.
        if (pending_.empty() || (!all && pending_.size() < PIECE)) return reason;
        // On a failed write, the pending text and offset_ stay as they were and only the reason
        // goes back.
        if (write_whole(access_, file_, offset_, pending_.data(), pending_.size(), reason)) {
            offset_ += pending_.size();
            pending_.clear();
        }
        return reason;
    }

  private:
    FileAccess& access_;
    HFILE file_;
    std::uint64_t offset_ = 0;
    std::string pending_;
};

}  // namespace

// Only walk_refusal's verdict is used; the count it fills in plays no part here.
std::string csv_export_refusal(Relation* relation) {
    std::int32_t count = 0;
    return walk_refusal(relation, count);
}

ArchiveResult export_csv(Relation* relation, int index, HFILE file, const std::string& csv_name,
                         const ArchiveProgress* progress, FileAccess& access) {
    CsvOutput output(access, file);
    // Turns a write failure into a message naming the CSV file; an empty reason passes through as
    // no error.
    auto written = [&](bool all) {
        const std::string reason = output.write(all);
        return reason.empty() ? reason : csv_write_failed_text(csv_name, reason);
    };
    ExportSteps steps;
    steps.begin = [&](std::int32_t) {
        output.add_row(csv_header_row());
        return std::string();
    };
    steps.write = [&](const AlbumRecord& album, std::int32_t) {
        output.add_row(album_row(album));
        return written(false);
    };
    steps.read_failed = [](std::int32_t number, const std::string& reason) {
        return csv_album_not_read_text(number, reason);
    };
    ArchiveResult result = walk_for_export(relation, index, steps, progress);
    // The walk writes only in 64 KiB pieces, so whatever is still pending is written here; if that
    // write fails, the export is not complete.
    if (result.complete) {
        result.error = written(true);
        result.complete = result.error.empty();
    }
    return result;
}

void close_exported_csv(HFILE file, FileReplacement& replacement, const std::string& csv_name,
                        ArchiveResult& result) {
    const std::string reason = finish_exported_file(file, replacement, result.complete);
    if (reason.empty()) return;
    result.complete = false;
    result.error = csv_write_failed_text(csv_name, reason);
}
