// The printed listing: a page header with the page number, then one line per
// album (title, artist, label) in the order of an index, 63 lines a page.
// Positions are printer device units (platform/printer.h), origin at the top
// left of the printable area; the lines' columns are made of blanks, which line
// up in the printer's fixed-pitch default font. The Print command and
// albumry-tool both print through draw_listing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/album.h"
#include "engine/relation.h"
#include "platform/draw.h"

// The print job's name.
constexpr std::string_view LISTING_DOCUMENT_NAME = "Albumry Record Listing";

constexpr int LISTING_X = 30;
constexpr int PAGE_HEADER_Y = 135;
constexpr int FIRST_LINE_Y = 225;
constexpr int LINE_STEP = 45;
// A line counter starts at FIRST_LINE_NUMBER on each page; the page is full
// when it reaches PAGE_END_LINE_NUMBER.
constexpr int FIRST_LINE_NUMBER = 3;
constexpr int PAGE_END_LINE_NUMBER = 66;
constexpr int LINES_PER_PAGE = PAGE_END_LINE_NUMBER - FIRST_LINE_NUMBER;

// "%60.24s %20s Page %d": 36 blanks, "Albumry Database Listing", 22 blanks,
// "Page " and the number.
std::string page_header(int page);
// "%-37s %-37s %-15s" with the album's title, artist and label, each filled
// with blanks to its width in characters; longer texts are not cut. At most
// 105 characters, in UTF-8 (a Latin-1 field is converted).
std::string record_line(const AlbumRecord& album);

// The albums of a listing, read in one walk under the reader's hold: the
// catalogue as it stood when printing began, whatever other programs change
// while the pages are drawn.
struct ListingAlbums {
    std::vector<std::string> lines;  // record_line of each album, in index order
    std::int32_t count = 0;          // albums the catalogue held
    int status = RS_OK;              // why not every album was read; RS_OK when all were
};

// Reads every album of `relation` in the order of `index`, each into `album`
// (which keeps the last one read).
ListingAlbums read_listing(Relation* relation, int index, AlbumRecord& album);

// Why read_listing did not read every album, in words.
const char* listing_failure(const ListingAlbums& albums);

// Draws the listing onto a printer device context whose job has started:
// the header of page `page`, the lines, NEWFRAME after every full page that
// another line follows, and NEWFRAME for the last page. An empty listing
// prints one page with its header. `page` counts up as pages begin, and
// `page_begun` is told after each new page's header is drawn.
void draw_listing(HDC dc, const std::vector<std::string>& lines, std::int16_t& page,
                  const std::function<void()>& page_begun);
