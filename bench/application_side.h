// The application's own commands on a catalogue of generated albums: what a
// user waits for when exporting, importing, printing and browsing, with the
// engine's work inside each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bench/workload.h"

enum class Command {
    export_archive,  // export_albums of every album, title order, to an archive file
    import_archive,  // import_albums of that archive into an empty catalogue
    print_listing,   // draw_listing of every album, title order, onto a printer device
    query_next,      // the query dialog's next-album action, from the first album to the last
};

constexpr std::array ALL_COMMANDS = {
    Command::export_archive,
    Command::import_archive,
    Command::print_listing,
    Command::query_next,
};

const char* command_name(Command command);

// Every command's measurement counts albums (a query step shows one album).
struct ApplicationResults {
    std::array<Measurement, ALL_COMMANDS.size()> by_command;
    int listing_pages = 0;

    Measurement& operator[](Command command) {
        return by_command[static_cast<std::size_t>(command)];
    }
    const Measurement& operator[](Command command) const {
        return by_command[static_cast<std::size_t>(command)];
    }
};

// Runs every command once in `directory`, starting from the catalogue at
// `source` (made with create_catalogue_of) that holds `albums` albums.
ApplicationResults run_application(const std::string& source, std::int32_t albums,
                                   const std::string& directory);
