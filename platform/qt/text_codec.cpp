/*
 * Converts between the layer's byte texts and QString; converting back to bytes always yields
 * UTF-8.
 */
#include "platform/qt/text_codec.h"

QString to_qstring(std::string_view bytes) {
    if (is_utf8(bytes)) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string from_qstring(const QString& text) {
    return text.toUtf8().toStdString();
}
