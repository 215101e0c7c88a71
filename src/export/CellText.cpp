/*
 * Turns one field into the text an export writes, choosing the way by the field's type. Text cells
 * take a short cut: their stored bytes are copied as they are when decoding and encoding them
 * again would change nothing, and otherwise go through the display text. cellText() runs the same
 * code and decodes the outcome, so both forms agree.
 */
#include "CellText.h"

#include "Base64.h"

#include <charconv>
#include <string_view>

namespace {

// True when the display text of a text cell, which decodes the stored bytes,
// encodes back to exactly those bytes: they are well-formed UTF-8 (no
// overlong forms, surrogates or code points above U+10FFFF) and do not start
// with a byte-order mark, which decoding drops.
bool roundTripsAsUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // The range allowed for the second byte. Some lead bytes narrow it below; third and fourth
        // bytes always have the full 0x80 to 0xbf.
        unsigned char low = 0x80, high = 0xbf;
        // 0xc0 and 0xc1 could only begin overlong forms, and 0x80 to 0xbf cannot begin a
        // character, so these end in the last branch.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            // E0 80 80 would be an overlong U+0000, and ED A0 80 would be the surrogate U+D800.
            if (c == 0xe0)
                low = 0xa0;
            else if (c == 0xed)
                high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            // F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, just past the last
            // code point.
            if (c == 0xf0)
                low = 0x90;
            else if (c == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        // The length test comes first, so that a character cut off at the end is refused before
        // its missing bytes are read.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xbf)
                return false;
        }
        p += length;
    }
    return true;
}

void appendQString(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

void appendHexLiteral(std::string &out, const QByteArray &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    const std::size_t start = out.size();
    // Two digits a byte, plus the x and two quotes: 3 bytes take 9 characters.
    out.resize(start + std::size_t(bytes.size()) * 2 + 3);
    char *cursor = out.data() + start;
    *cursor++ = 'x';
    *cursor++ = '\'';
    for (const char byte : bytes) {
        // Unsigned, so that 0xab >> 4 is 10; a negative char would give a negative index.
        const auto value = static_cast<unsigned char>(byte);
        *cursor++ = digits[value >> 4];
        *cursor++ = digits[value & 0xf];
    }
    *cursor = '\'';
}

} // namespace

void appendCellText(std::string &out, const RowField &field, BlobExportStrategy blobs)
{
    switch (field.type()) {
    case RowFieldType::blob:
        switch (blobs) {
        case BlobExportStrategy::skip:
            return;
        case BlobExportStrategy::base64:
            appendBase64(out, field.bytes().constData(), std::size_t(field.bytes().size()));
            return;
        case BlobExportStrategy::sqliteLiteral:
            appendHexLiteral(out, field.bytes());
            return;
        }
        return;
    case RowFieldType::int_: {
        // A 64-bit integer takes at most 20 characters in decimal, sign included, so the
        // conversion cannot run out of room. It writes no terminating zero, so the length comes
        // from `end`.
        char buffer[24];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, field.integerValue());
        out.append(buffer, std::size_t(end - buffer));
        return;
    }
    case RowFieldType::string: {
        const std::string_view stored(field.bytes().constData(), std::size_t(field.bytes().size()));
        // Bytes that fail the test are written as the display text shows them, which keeps the
        // output well-formed UTF-8.
        if (roundTripsAsUtf8(stored))
            out.append(stored);
        else
            appendQString(out, field.value());
        return;
    }
    case RowFieldType::double_:
    case RowFieldType::null:
        appendQString(out, field.value());
        return;
    }
}

QString cellText(const RowField &field, BlobExportStrategy blobs)
{
    std::string text;
    appendCellText(text, field, blobs);
    // Decoded as a cell is, so that a leading U+FEFF stays.
    return RowField::decodedText(text.data(), std::int64_t(text.size()));
}
