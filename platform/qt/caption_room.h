// Room for a caption: a window manager cuts a caption that does not fit the
// title bar beside its buttons, so a window with a caption is made at least
// this wide.
#pragma once

class QString;

// The width in pixels a window needs for the whole caption: the text in a bold
// face of the application's font (as title bars draw it) and the title bar's
// icon and buttons around it.
int width_for_caption(const QString& caption);
