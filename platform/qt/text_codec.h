// The layer's texts are bytes. Albumry writes UTF-8; catalogues from older
// systems hold Latin-1. A text that is not valid UTF-8 is shown as Latin-1 so
// that old data reads sensibly instead of as replacement marks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

bool is_utf8(std::string_view bytes);
QString to_qstring(std::string_view bytes);
std::string from_qstring(const QString& text);
