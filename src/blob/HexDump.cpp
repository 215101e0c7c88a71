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

template<typename Char>
Char *writeLine(const unsigned char *bytes, qsizetype count, Char *out)
{
    for (qsizetype i = 0; i < count; ++i) {
        const auto &pair = tables.digits[bytes[i]];
        *out++ = Char(pair[0]);
        *out++ = Char(pair[1]);
        if (i & 1)
            *out++ = ' ';
    }
    *out++ = '|';
    *out++ = ' ';
    for (qsizetype i = 0; i < count; ++i)
        *out++ = Char(tables.characters[bytes[i]]);
    *out++ = '\n';
    return out;
}

// The same as writeLine for sixteen bytes, with the layout fixed so that the
// compiler can unroll it.
template<typename Char>
Char *writeFullLine(const unsigned char *bytes, Char *out)
{
    for (int pair = 0; pair < 8; ++pair) {
        const auto &high = tables.digits[bytes[2 * pair]];
        const auto &low = tables.digits[bytes[2 * pair + 1]];
        out[0] = Char(high[0]);
        out[1] = Char(high[1]);
        out[2] = Char(low[0]);
        out[3] = Char(low[1]);
        out[4] = Char(' ');
        out += 5;
    }
    out[0] = Char('|');
    out[1] = Char(' ');
    out += 2;
    for (int i = 0; i < 16; ++i)
        out[i] = Char(tables.characters[bytes[i]]);
    out[16] = Char('\n');
    return out + 17;
}

template<typename Char>
Char *writeLines(const char *bytes, qsizetype count, Char *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    const qsizetype full = count - count % bytesPerLine;
    for (qsizetype start = 0; start < full; start += bytesPerLine)
        out = writeFullLine(in + start, out);
    if (full < count)
        out = writeLine(in + full, count - full, out);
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
    return writeLines(bytes, count, out);
}

QString hexDump(const QByteArray &data)
{
    // One text of exactly the dump's size, written in place: no byte buffer
    // to convert afterwards.
    QString dump(hexDumpLength(data.size()), Qt::Uninitialized);
    writeLines(data.constData(), data.size(), reinterpret_cast<char16_t *>(dump.data()));
    return dump;
}
