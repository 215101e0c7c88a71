/*
 * Turns bytes into Base64 text by growing the output once to its final length and then filling it
 * through a raw pointer, four characters for three bytes. The QString form runs the same code over
 * a temporary string.
 */
#include "Base64.h"

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

void appendBase64(std::string &out, const char *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    const std::size_t start = out.size();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The cursor is taken
    // only afterwards, since growing may move the text.
    out.resize(start + (size + 2) / 3 * 4);
    char *cursor = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned group = unsigned(bytes[i]) << 16 | unsigned(bytes[i + 1]) << 8 | bytes[i + 2];
        *cursor++ = alphabet[group >> 18];
        *cursor++ = alphabet[(group >> 12) & 0x3f];
        *cursor++ = alphabet[(group >> 6) & 0x3f];
        *cursor++ = alphabet[group & 0x3f];
    }
    // One or two bytes are left over. The single byte 0x4d makes the group 0x4d0000, whose top two
    // sextets are 19 and 16: "TQ==".
    if (const std::size_t rest = size - i) {
        const unsigned group = unsigned(bytes[i]) << 16 | (rest == 2 ? unsigned(bytes[i + 1]) << 8 : 0u);
        *cursor++ = alphabet[group >> 18];
        *cursor++ = alphabet[(group >> 12) & 0x3f];
        *cursor++ = rest == 2 ? alphabet[(group >> 6) & 0x3f] : '=';
        *cursor++ = '=';
    }
}

QString base64Encode(const QByteArray &bytes)
{
    std::string text;
    appendBase64(text, bytes.constData(), std::size_t(bytes.size()));
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
