#include "HexDump.h"

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype bytesPerLine = 16;
constexpr qsizetype fullLineLength = 59;

struct Tables
{
    std::array<std::array<char, 2>, 256> digits{};
    std::array<char, 256> characters{};
};

constexpr Tables makeTables()
{
    constexpr const char *hex = "0123456789abcdef";
    Tables tables;
    for (int b = 0; b < 256; ++b) {
        tables.digits[b] = {hex[b >> 4], hex[b & 0x0F]};
        tables.characters[b] = (b >= 0x22 && b <= 0x7E) ? char(b) : '.';
    }
    return tables;
}

constexpr Tables tables = makeTables();

char *writeLine(const unsigned char *bytes, qsizetype count, char *out)
{
    for (qsizetype i = 0; i < count; ++i) {
        const auto &pair = tables.digits[bytes[i]];
        *out++ = pair[0];
        *out++ = pair[1];
        if (i & 1)
            *out++ = ' ';
    }
    *out++ = '|';
    *out++ = ' ';
    for (qsizetype i = 0; i < count; ++i)
        *out++ = tables.characters[bytes[i]];
    *out++ = '\n';
    return out;
}

} // namespace

qsizetype hexDumpLength(qsizetype byteCount)
{
    const qsizetype rest = byteCount % bytesPerLine;
    const qsizetype lastLine = rest == 0 ? 0 : 2 * rest + rest / 2 + 2 + rest + 1;
    return byteCount / bytesPerLine * fullLineLength + lastLine;
}

char *writeHexDumpLines(const char *bytes, qsizetype count, char *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    for (qsizetype start = 0; start < count; start += bytesPerLine)
        out = writeLine(in + start, std::min(bytesPerLine, count - start), out);
    return out;
}

QString hexDump(const QByteArray &data)
{
    // One buffer of exactly the dump's size, written as ASCII, made text once.
    QByteArray buffer(hexDumpLength(data.size()), Qt::Uninitialized);
    writeHexDumpLines(data.constData(), data.size(), buffer.data());
    return QString::fromLatin1(buffer);
}
