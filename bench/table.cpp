/*
 * Prints the benchmark's results as Markdown tables on a stdio stream, preceded by a heading about
 * the date, machine and SQLite setup. The anonymous-namespace helpers turn one Measurement or
 * number into the text of one table cell; most of them return an empty string when the figure is
 * missing, so the cell stays blank rather than showing a zero. Each print function writes a header
 * row and the alignment row, then one row per entry, and some add a footnote explaining the
 * columns. Growth figures and footnotes use the first entry of the results vector as their base,
 * so those vectors must not be empty.
 */
#include "bench/table.h"

#include <sqlite3.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

std::string cpu_model() {
    // Reads the Linux processor description file line by line and stops at the first processor's
    // model, since every core repeats it.
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            // Skips the colon and the space after it, so "model name\t: X" yields "X".
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    // Used when the file is missing or has no model line.
    return "unknown processor";
}

std::string with_thousands(std::size_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: for 1234567
        // (seven digits) that is before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string micros(const Measurement& measurement) {
    if (!measurement.ran) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", measurement.micros_per_operation());
    return text;
}

std::string ratio(const Measurement& albumry, const Measurement& sqlite) {
    // Above 1 means Albumry took longer than SQLite per operation; blank when either engine did
    // not run or SQLite's time is zero, which would divide by zero.
    if (!albumry.ran || !sqlite.ran || sqlite.micros_per_operation() <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f",
                  albumry.micros_per_operation() / sqlite.micros_per_operation());
    return text;
}

std::string calls(const Measurement& measurement) {
    // Blank for SQLite, whose file-layer calls are never counted, as well as for operations that
    // did not run.
    if (!measurement.ran || !measurement.calls_counted) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", measurement.calls_per_operation());
    return text;
}

std::string accesses(const Measurement& measurement) {
    if (!measurement.ran || !measurement.calls_counted) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", measurement.accesses_per_operation());
    return text;
}

// Compares the time per operation with the same figure at the first size: 1.50× means each
// operation takes half again as long.
std::string growth(const Measurement& now, const Measurement& first) {
    if (!now.ran || !first.ran || first.micros_per_operation() <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f×",
                  now.micros_per_operation() / first.micros_per_operation());
    return text;
}

std::string milliseconds(const Measurement& measurement) {
    if (!measurement.ran) return "";
    char text[32];
    // seconds is the sum of all timed stretches, so this is the whole command's time, not a
    // per-album figure.
    std::snprintf(text, sizeof text, "%.1f", measurement.seconds * 1e3);
    return text;
}

// The per-page time only applies when pages were printed, so a zero page count leaves the cell
// blank.
std::string micros_per_page(const Measurement& measurement, int pages) {
    if (!measurement.ran || pages <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", measurement.seconds * 1e6 / pages);
    return text;
}

}  // namespace

void print_heading(std::FILE* out) {
    std::time_t now = std::time(nullptr);
    char date[64];
    // Reported in UTC, so runs on machines in different time zones can be compared directly.
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    utsname system{};
    uname(&system);
    std::fprintf(out, "Date: %s\n", date);
    std::fprintf(out, "Machine: %s, %ld processors, %s %s %s\n", cpu_model().c_str(),
                 sysconf(_SC_NPROCESSORS_ONLN), system.sysname, system.release, system.machine);
    std::fprintf(out,
                 "SQLite %s: journal_mode=WAL, synchronous=OFF, autocommit, prepared "
                 "statements, one row per browsing statement\n",
                 sqlite3_libversion());
}

void print_load(std::FILE* out, const char* when) {
    double load[3] = {};
    // Printed only when all three load averages could be read; otherwise the line is omitted.
    if (getloadavg(load, 3) == 3) {
        std::fprintf(out, "Load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
    }
}

void print_table(std::FILE* out, const std::vector<SizeResults>& results) {
    std::fprintf(out,
                 "\n| operation | N | Albumry µs/op | SQLite µs/op | ratio | Albumry growth | "
                 "SQLite growth | Albumry syscalls/op | Albumry accesses/op |\n"
                 "|---|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    // Operations on the outside and sizes on the inside, so each operation's rows sit together in
    // increasing order of size.
    for (Operation operation : ALL_OPERATIONS) {
        for (const SizeResults& row : results) {
            const Measurement& albumry = row.albumry[operation];
            const Measurement& sqlite = row.sqlite[operation];
            // Skipped only when neither engine ran it; an operation run by one engine alone gets a
            // row with the other engine's cells blank.
            if (!albumry.ran && !sqlite.ran) continue;
            const SizeResults& first = results.front();
            std::fprintf(
                out, "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", operation_name(operation),
                with_thousands(row.size).c_str(), micros(albumry).c_str(), micros(sqlite).c_str(),
                ratio(albumry, sqlite).c_str(), growth(albumry, first.albumry[operation]).c_str(),
                growth(sqlite, first.sqlite[operation]).c_str(), calls(albumry).c_str(),
                accesses(albumry).c_str());
        }
    }
    std::fprintf(out,
                 "\nratio = Albumry / SQLite time per operation; growth = time per operation "
                 "against N = %s;\nsyscalls = system calls through the file layer; accesses = "
                 "reads and writes of links, balance bytes, counts and records.\n",
                 with_thousands(results.front().size).c_str());
}

void print_application_table(std::FILE* out, const std::vector<ApplicationSizeResults>& results) {
    std::fprintf(out,
                 "\nThe application's commands, title order, on the headless backend:\n\n"
                 "| command | N | µs/album | ms in all | growth | µs/page | syscalls/album | "
                 "accesses/album |\n|---|--:|--:|--:|--:|--:|--:|--:|\n");
    for (Command command : ALL_COMMANDS) {
        for (const ApplicationSizeResults& row : results) {
            const Measurement& measurement = row.application[command];
            if (!measurement.ran) continue;
            // Only the printed listing has pages; the zero for other commands blanks their µs/page
            // cell.
            int pages = command == Command::print_listing ? row.application.listing_pages : 0;
            std::fprintf(out, "| %s | %s | %s | %s | %s | %s | %s | %s |\n", command_name(command),
                         with_thousands(row.size).c_str(), micros(measurement).c_str(),
                         milliseconds(measurement).c_str(),
                         growth(measurement, results.front().application[command]).c_str(),
                         micros_per_page(measurement, pages).c_str(), calls(measurement).c_str(),
                         accesses(measurement).c_str());
        }
    }
    std::fprintf(out,
                 "\nµs/album: per album exported, imported or listed, per step of the query "
                 "dialog;\ngrowth = time per album against N = %s; syscalls = system calls through "
                 "the file layer;\naccesses = reads and writes of links, balance bytes, counts "
                 "and records.\n",
                 with_thousands(results.front().size).c_str());
}

void print_add_growth(std::FILE* out, const SizeResults& largest) {
    std::fprintf(out,
                 "\nAlbumry, one add as the catalogue grows (N = %s):\n\n"
                 "| adds | accesses/add | most in one add | µs/add |\n|---|--:|--:|--:|\n",
                 with_thousands(largest.size).c_str());
    // One row per stretch of adds in the largest run, showing how the cost of one add changes as
    // the catalogue grows.
    for (const AddStretch& stretch : largest.albumry.add_stretches) {
        std::fprintf(out, "| %s..%s | %.0f | %llu | %.2f |\n",
                     with_thousands(stretch.first).c_str(), with_thousands(stretch.last).c_str(),
                     stretch.measurement.accesses_per_operation(),
                     static_cast<unsigned long long>(stretch.most_accesses),
                     stretch.measurement.micros_per_operation());
    }
}

namespace {

// Takes the values by copy, so sorting leaves the caller's vector untouched. With an even count it
// averages the two middle values: 3, 1, 2, 4 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. An
// empty list gives 0.
double median_of(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The pattern must contain exactly one conversion that takes a double.
std::string format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

constexpr double MEGABYTE = 1024.0 * 1024.0;

}  // namespace

void print_import_table(std::FILE* out, const std::vector<ImportFigures>& figures) {
    std::fprintf(
        out,
        "\nImport of an archive in title order against SQLite loading the same archive "
        "in one transaction:\n\n"
        "| into | albums | runs | Albumry ms | SQLite ms | ratio | Albumry µs/album | "
        "Albumry syscalls | Albumry heap MB | beyond the archive, B/album | SQLite heap MB "
        "|\n|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const ImportFigures& row : figures) {
        const double albumry = median_of(row.albumry.seconds);
        const double sqlite = median_of(row.sqlite.seconds);
        // The per-album heap figure is spread over every album in the resulting catalogue, those
        // already there plus those imported.
        const std::size_t total = row.scenario.existing + row.scenario.added;
        const double archive_bytes = static_cast<double>(row.scenario.added * sizeof(AlbumRecord));
        // Subtracts the bytes of the imported album records themselves: a 3,000,000-byte peak with
        // 1,000,000 bytes of records over 10,000 albums gives 200 B/album.
        const double beyond = (static_cast<double>(row.albumry.heap_peak) - archive_bytes) /
                              static_cast<double>(total);
        std::fprintf(
            out, "| %s | %s | %zu | %s | %s | %s | %s | %s | %s | %s | %s |\n",
            with_thousands(row.scenario.existing).c_str(),
            with_thousands(row.scenario.added).c_str(), row.albumry.seconds.size(),
            format("%.1f", albumry * 1e3).c_str(), format("%.1f", sqlite * 1e3).c_str(),
            format("%.2f", sqlite > 0 ? albumry / sqlite : 0).c_str(),
            format("%.2f", albumry * 1e6 / static_cast<double>(row.scenario.added)).c_str(),
            std::to_string(row.albumry_calls.system_calls).c_str(),
            format("%.1f", static_cast<double>(row.albumry.heap_peak) / MEGABYTE).c_str(),
            format("%.1f", beyond).c_str(),
            format("%.1f", static_cast<double>(row.sqlite.heap_peak) / MEGABYTE).c_str());
    }
    std::fprintf(out,
                 "\nms = median of the runs; ratio = Albumry / SQLite medians; both read the "
                 "archive file inside the timing;\nheap = most held at once (Albumry: operator "
                 "new, the albums read included; SQLite: its high-water mark and the albums "
                 "read).\n");
}

void print_sized_runs(std::FILE* out, const std::vector<SizedRuns>& rows) {
    std::fprintf(out,
                 "\n| work | albums | runs | median ms | fastest ms | heap MB | heap B/album "
                 "|\n|---|--:|--:|--:|--:|--:|--:|\n");
    for (const SizedRuns& row : rows) {
        const std::vector<double>& seconds = row.figures.seconds;
        // With no runs the fastest time shows as 0 instead of dereferencing an empty range.
        const double fastest =
            seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end());
        std::fprintf(out, "| %s | %s | %zu | %s | %s | %s | %s |\n", row.work,
                     with_thousands(row.size).c_str(), seconds.size(),
                     format("%.1f", median_of(seconds) * 1e3).c_str(),
                     format("%.1f", fastest * 1e3).c_str(),
                     format("%.1f", static_cast<double>(row.figures.heap_peak) / MEGABYTE).c_str(),
                     format("%.1f", static_cast<double>(row.figures.heap_peak) /
                                        static_cast<double>(row.size))
                         .c_str());
    }
}

void print_linking_table(std::FILE* out, const std::vector<LinkingFigures>& rows) {
    std::fprintf(out,
                 "\nLinking a load (title order) into a catalogue with albums, fastest of the "
                 "runs:\n\n| catalogue | added | build all ms | one at a time ms | cheaper | rule "
                 "chooses |\n|--:|--:|--:|--:|---|---|\n");
    for (const LinkingFigures& row : rows) {
        // A strict comparison, so a tie is reported as build all.
        const char* cheaper = row.each_seconds < row.build_seconds ? "one at a time" : "build all";
        std::fprintf(out, "| %s | %s | %s | %s | %s | %s |\n", with_thousands(row.existing).c_str(),
                     with_thousands(row.added).c_str(),
                     format("%.2f", row.build_seconds * 1e3).c_str(),
                     format("%.2f", row.each_seconds * 1e3).c_str(), cheaper,
                     row.rule_links_each ? "one at a time" : "build all");
    }
}
