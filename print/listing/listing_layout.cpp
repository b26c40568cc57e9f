#include "print/listing/listing_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/printer.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* LISTING_TITLE = "Albumry Database Listing";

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

ListingAlbums read_listing(Relation* relation, int index, AlbumRecord& album) {
    ListingAlbums albums;
    if (rel_begin_read(relation) != 0) {
        albums.status = rel_status;
        return albums;
    }
    albums.count = rel_count(relation);
    if (albums.count < 0) albums.status = rel_status;
    albums.lines.reserve(static_cast<std::size_t>(std::max(albums.count, 0)));
    for (std::int32_t number = 1; number <= albums.count; ++number) {
        const int command = number == 1 ? SEL_FIRST : SEL_NEXT;
        if (rel_select(relation, index, &album, command, nullptr) != RS_OK) {
            albums.status = rel_status;
            break;
        }
        albums.lines.push_back(record_line(album));
    }
    rel_end_read(relation);
    return albums;
}

const char* listing_failure(const ListingAlbums& albums) {
    // Under the reader's hold nothing changes: an index that ends before the
    // count is damage.
    return albums.status == RS_NOT_FOUND ? "the index ends early" : rel_status_text(albums.status);
}

void draw_listing(HDC dc, const std::vector<std::string>& lines, std::int16_t& page,
                  const std::function<void()>& page_begun) {
    int line_number = FIRST_LINE_NUMBER;
    text_out(dc, LISTING_X, PAGE_HEADER_Y, page_header(page));
    int y = FIRST_LINE_Y;
    for (const std::string& line : lines) {
        // A new page only once a line is there to go on it.
        if (line_number == PAGE_END_LINE_NUMBER) {
            escape(dc, NEWFRAME);
            line_number = FIRST_LINE_NUMBER;
            ++page;
            text_out(dc, LISTING_X, PAGE_HEADER_Y, page_header(page));
            y = FIRST_LINE_Y;
            if (page_begun) page_begun();
        }
        text_out(dc, LISTING_X, y, line);
        y += LINE_STEP;
        ++line_number;
    }
    escape(dc, NEWFRAME);
}
