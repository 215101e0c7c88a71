/*
 * Supplies the default UTF-8 path for streams that only handle UTF-16.
 */
#include "TextOutputStream.h"

#include <QStringDecoder>

void TextOutputStream::writeUtf8(std::string_view utf8)
{
    write(decodeUtf8(utf8));
}

QString TextOutputStream::decodeUtf8(std::string_view utf8)
{
    // Without ConvertInitialBom the decoder would drop a leading byte-order mark; Stateless stops
    // it waiting for the rest of a cut-off sequence.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}
