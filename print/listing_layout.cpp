#include "print/listing_layout.h"

#include <cstdio>
#include <cstring>

#include "platform/printer.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* LISTING_TITLE = "Albumry Database Listing";

// A text field holds at most its size less the NUL; a field without a NUL
// (a damaged record) ends at its size.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// `text` in UTF-8, filled with blanks to `width` characters; a longer text is not cut.
std::string column(std::string_view text, std::size_t width) {
    std::string cell = as_utf8(text);
    const std::size_t characters = character_count(cell);
    if (characters < width) cell.append(width - characters, ' ');
    return cell;
}

}  // namespace

std::string page_header(int page) {
    char line[128];
    std::snprintf(line, sizeof line, "%60.24s %20s Page %d", LISTING_TITLE, " ", page);
    return line;
}

std::string record_line(const AlbumRecord& album) {
    // Each field in UTF-8 on its own, so that one line may join a Latin-1 title
    // to a UTF-8 artist, and columns counted in characters, not bytes.
    return column(field_text(album.album_title), 37) + ' ' + column(field_text(album.artist), 37) +
           ' ' + column(field_text(album.label), 15);
}

void draw_listing(HDC dc, const ListingRun& run) {
    int line_number = FIRST_LINE_NUMBER;
    text_out(dc, LISTING_X, PAGE_HEADER_Y, page_header(*run.page));
    int y = FIRST_LINE_Y;
    for (*run.position = 1; *run.position <= run.count; ++*run.position) {
        int command = *run.position == 1 ? SEL_FIRST : SEL_NEXT;
        if (rel_select(run.relation, run.index, run.album, command, nullptr) != RS_OK) break;
        // A new page only once an album is there to go on it.
        if (line_number == PAGE_END_LINE_NUMBER) {
            escape(dc, NEWFRAME);
            line_number = FIRST_LINE_NUMBER;
            ++*run.page;
            text_out(dc, LISTING_X, PAGE_HEADER_Y, page_header(*run.page));
            y = FIRST_LINE_Y;
            if (run.page_begun) run.page_begun();
        }
        text_out(dc, LISTING_X, y, record_line(*run.album));
        y += LINE_STEP;
        ++line_number;
    }
    escape(dc, NEWFRAME);
}
