// The layer's texts as Qt strings, read as platform/text_encoding.h says: a
// text that is not valid UTF-8 is shown as Latin-1, so that old data reads
// sensibly instead of as replacement marks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

QString to_qstring(std::string_view bytes);
std::string from_qstring(const QString& text);
