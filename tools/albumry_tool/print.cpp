// print FILE.rel --pdf OUT.pdf [--index 0|1]: the listing the Print command
// prints, written as a PDF file through the PDF printer, without a display.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file/file.h"
#include "platform/printer.h"
#include "print/listing/listing_layout.h"
#include "tools/albumry_tool/arguments.h"
#include "tools/albumry_tool/commands.h"

namespace {

struct PrintArguments {
    const char* catalogue = nullptr;
    const char* pdf = nullptr;
    int index = 1;  // by artist unless told, as the application starts
};

bool parse_print_arguments(ToolArguments arguments, PrintArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char* argument = arguments[i];
        if (std::strcmp(argument, "--index") == 0) {
            if (++i == arguments.size()) return false;
            if (!parse_index_choice(arguments[i], parsed.index)) return false;
        } else if (std::strcmp(argument, "--pdf") == 0) {
            if (++i == arguments.size() || parsed.pdf != nullptr) return false;
            parsed.pdf = arguments[i];
        } else if (argument[0] == '-' || parsed.catalogue != nullptr) {
            return false;
        } else {
            parsed.catalogue = argument;
        }
    }
    return parsed.catalogue != nullptr && parsed.pdf != nullptr;
}

// The listing of an open catalogue into the PDF file; the exit status.
int print_to_pdf(Relation* relation, const PrintArguments& parsed) {
    // Each record is read into an AlbumRecord.
    if (!is_album_relation(relation)) {
        std::fprintf(stderr, "albumry-tool: %s is not an album catalogue\n", parsed.catalogue);
        return EXIT_UNSOUND;
    }
    // The finished PDF replaces its file: never the catalogue itself.
    if (rel_is_file(relation, parsed.pdf)) {
        std::fprintf(stderr, "albumry-tool: %s is the catalogue itself; choose another PDF file\n",
                     parsed.pdf);
        return EXIT_USAGE;
    }
    // Read whole before the first page, so that the PDF is one catalogue.
    AlbumRecord album{};
    const ListingAlbums albums = read_listing(relation, parsed.index, album);
    if (albums.status != RS_OK) {
        std::fprintf(stderr, "albumry-tool: %s: the listing stops after %zu of %d albums: %s\n",
                     parsed.catalogue, albums.lines.size(), static_cast<int>(albums.count),
                     listing_failure(albums));
        return EXIT_UNSOUND;
    }
    // The PDF printer draws with Qt, which needs no screen on its offscreen platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HDC dc = create_dc("PDF", "albumry-tool", parsed.pdf, nullptr);
    if (dc == nullptr || escape(dc, STARTDOC, LISTING_DOCUMENT_NAME) <= 0) {
        std::fprintf(stderr, "albumry-tool: cannot write %s\n", parsed.pdf);
        delete_dc(dc);
        return EXIT_USAGE;
    }
    std::int16_t page = 1;
    draw_listing(dc, albums.lines, page, nullptr);
    bool completed = escape(dc, ENDDOC) == 1;
    delete_dc(dc);
    if (!completed) {
        std::fprintf(stderr, "albumry-tool: cannot complete %s\n", parsed.pdf);
        return EXIT_UNSOUND;
    }
    const auto printed = static_cast<int>(albums.lines.size());
    std::printf("%d albums on %d pages written to %s\n", printed, page, parsed.pdf);
    return EXIT_DONE;
}

}  // namespace

int run_print(ToolArguments arguments) {
    PrintArguments parsed;
    if (!parse_print_arguments(arguments, parsed)) {
        std::fprintf(stderr, "usage: albumry-tool print FILE.rel --pdf OUT.pdf [--index 0|1]\n");
        return EXIT_USAGE;
    }
    if (is_bare_port(parsed.pdf)) {
        std::fprintf(stderr, "albumry-tool: '%s' names no file\n", parsed.pdf);
        return EXIT_USAGE;
    }
    Relation* relation = rel_open(parsed.catalogue);
    if (relation == nullptr) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", parsed.catalogue, rel_message);
        return rel_status == RS_CANNOT_OPEN ? EXIT_USAGE : EXIT_UNSOUND;
    }
    int status = print_to_pdf(relation, parsed);
    if (rel_close(relation) != 0) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", parsed.catalogue, rel_message);
    }
    return status;
}
