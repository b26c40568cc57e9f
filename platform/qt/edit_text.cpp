/*
 * Converts edit text and positions between the layer's bytes and the characters of a Qt editor.
 * Multi-line text swaps CR LF for LF on the way in and back on the way out. Positions are
 * converted by decoding or encoding the prefix up to them and measuring it.
 */
#include "platform/qt/edit_text.h"

#include <algorithm>

#include "platform/qt/text_codec.h"

namespace {

// UTF-8 or Latin-1 is chosen for the whole text, so a prefix decodes the same way the full text
// would.
QString decode(std::string_view bytes, bool utf8) {
    return utf8 ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

QString shown_text(std::string_view layer_text, bool multiline) {
    QString text = to_qstring(layer_text);
    if (multiline) text.replace("\r\n", "\n");
    return text;
}

std::string layer_text(const QString& shown, bool multiline) {
    if (!multiline) return from_qstring(shown);
    QString text = shown;
    text.replace("\n", "\r\n");
    return from_qstring(text);
}

// For the bytes "a\r\nb", offset 3 gives the prefix "a\n" and index 2. Offset 2 ends on CR with LF
// next, so it is chopped to index 1.
int shown_index(std::string_view text, int offset, bool multiline) {
    offset = std::clamp(offset, 0, int(text.size()));
    QString prefix = decode(text.substr(0, std::size_t(offset)), is_utf8(text));
    if (multiline) {
        prefix.replace("\r\n", "\n");
        // An offset between CR and LF stands before the line break.
        if (prefix.endsWith('\r') && std::size_t(offset) < text.size() && text[offset] == '\n')
            prefix.chop(1);
    }
    return int(prefix.size());
}

// Shown "a\nb" at index 2 gives the prefix "a\r\n", which is 3 bytes. Each character costs one
// byte in Latin-1 or its UTF-8 length otherwise, and the result is capped at the text's size.
int layer_offset(std::string_view text, const QString& shown, int index, bool multiline) {
    QString prefix = shown.left(std::max(index, 0));
    if (multiline) prefix.replace("\n", "\r\n");
    qsizetype bytes = is_utf8(text) ? prefix.toUtf8().size() : prefix.toLatin1().size();
    return int(std::min<qsizetype>(bytes, qsizetype(text.size())));
}
