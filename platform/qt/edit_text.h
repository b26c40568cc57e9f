// An edit control's text as the layer holds it and as a Qt editor shows it.
//
// The layer counts selections in bytes of its text; Qt in characters of its
// own. A multi-line edit holds CR LF line breaks in the layer, as edit
// controls always have (and so as stored comments have them), while Qt's
// editors use LF alone.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString shown_text(std::string_view layer_text, bool multiline);
std::string layer_text(const QString& shown, bool multiline);

// A byte offset into the layer's text as a character index into the shown text.
int shown_index(std::string_view layer_text, int offset, bool multiline);
// A character index into the shown text as a byte offset into the layer's text,
// which is written in the same encoding.
int layer_offset(std::string_view layer_text, const QString& shown, int index, bool multiline);
