// Putting an album on the query dialog's screen.
#pragma once

#include <cstdint>

#include "catalogue/album.h"
#include "platform/window.h"

// Shows current_album unless it fails the record filter, and remembers it as
// the album on screen. Returns 1 if shown, 0 if not (the screen is then left
// as it was).
int show_album(HWND dialog);

// Puts `album` into the boxes, marks its style and media and sets the scroll
// bar, with no filter test. Remembers nothing.
void display_album(HWND dialog, const AlbumRecord& album);

// Scroll bar 738 to 1..record_count at record_position, and the title's text
// selected so that typing replaces it.
void refresh_scroll_bar_and_title(HWND dialog);

// Marks the style box of `code` and clears the others; a code without a box
// clears them all.
void mark_style(HWND dialog, std::int16_t code);
// Selects the media button of `code`, or "Other" for a code without one.
void mark_media(HWND dialog, std::int16_t code);
