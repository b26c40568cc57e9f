#include "bench/table.h"

#include <sqlite3.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

std::string cpu_model() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    return "unknown processor";
}

std::string with_thousands(std::size_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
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
    if (!albumry.ran || !sqlite.ran || sqlite.micros_per_operation() <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f",
                  albumry.micros_per_operation() / sqlite.micros_per_operation());
    return text;
}

std::string calls(const Measurement& measurement) {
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
    std::snprintf(text, sizeof text, "%.1f", measurement.seconds * 1e3);
    return text;
}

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
    if (getloadavg(load, 3) == 3) {
        std::fprintf(out, "Load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
    }
}

void print_table(std::FILE* out, const std::vector<SizeResults>& results) {
    std::fprintf(out,
                 "\n| operation | N | Albumry µs/op | SQLite µs/op | ratio | Albumry growth | "
                 "SQLite growth | Albumry syscalls/op | Albumry accesses/op |\n"
                 "|---|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (Operation operation : ALL_OPERATIONS) {
        for (const SizeResults& row : results) {
            const Measurement& albumry = row.albumry[operation];
            const Measurement& sqlite = row.sqlite[operation];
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
    for (const AddStretch& stretch : largest.albumry.add_stretches) {
        std::fprintf(out, "| %s..%s | %.0f | %llu | %.2f |\n",
                     with_thousands(stretch.first).c_str(), with_thousands(stretch.last).c_str(),
                     stretch.measurement.accesses_per_operation(),
                     static_cast<unsigned long long>(stretch.most_accesses),
                     stretch.measurement.micros_per_operation());
    }
}
