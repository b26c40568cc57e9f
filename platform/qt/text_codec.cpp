#include "platform/qt/text_codec.h"

#include <QStringDecoder>

bool is_utf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !utf8.hasError();
}

QString to_qstring(std::string_view bytes) {
    if (is_utf8(bytes)) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string from_qstring(const QString& text) {
    return text.toUtf8().toStdString();
}
