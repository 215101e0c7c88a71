#include "MimeSignatureTable.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

using Sample = MimeType::Sample;
using Bytes = std::initializer_list<std::uint8_t>;

// Every test goes through these, so none reads past the sample it is given.
bool bytesAt(Sample b, std::size_t offset, Bytes expected)
{
    return offset + expected.size() <= b.size() && std::equal(expected.begin(), expected.end(), b.begin() + offset);
}

bool textAt(Sample b, std::size_t offset, std::string_view text)
{
    return offset + text.size() <= b.size()
           && std::equal(text.begin(), text.end(), b.begin() + offset,
                         [](char c, std::uint8_t byte) { return std::uint8_t(c) == byte; });
}

bool byteIs(Sample b, std::size_t offset, Bytes values)
{
    return offset < b.size() && std::find(values.begin(), values.end(), b[offset]) != values.end();
}

bool byteInRange(Sample b, std::size_t offset, std::uint8_t low, std::uint8_t high)
{
    return offset < b.size() && b[offset] >= low && b[offset] <= high;
}

bool tiffHeader(Sample b)
{
    return bytesAt(b, 0, {0x49, 0x49, 0x2A, 0x00}) || bytesAt(b, 0, {0x4D, 0x4D, 0x00, 0x2A});
}

// Matroska and WebM begin with an EBML header whose document type element
// (ID 42 82, then a size byte) names the format. Only the first 42 82 pair
// of the first 4100 bytes counts.
bool ebmlDocumentType(Sample b, const QByteArray &data, std::string_view documentType)
{
    if (!bytesAt(b, 0, {0x1A, 0x45, 0xDF, 0xA3}))
        return false;
    constexpr std::size_t bufferSize = 4100;
    std::array<std::uint8_t, bufferSize> buffer{};
    std::copy_n(reinterpret_cast<const std::uint8_t *>(data.constData()),
                std::min<std::size_t>(bufferSize, std::size_t(data.size())), buffer.begin());
    for (std::size_t q = 4; q <= bufferSize - 2; ++q) {
        if (buffer[q] == 0x42 && buffer[q + 1] == 0x82)
            return textAt(Sample(buffer), q + 3, documentType);
    }
    return false;
}

std::vector<MimeType> makeTable()
{
    using FT = FileType;
    auto record = [](const char *mime, const char *ext, FileType type, qint64 bytesCount, MimeType::Matches matches) {
        return MimeType{QString::fromLatin1(mime), QString::fromLatin1(ext), type, bytesCount, matches};
    };
    return {
        record("audio/aac", "aac", FT::aac, 2, [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0xFF, 0xF1}); }),
        record("image/jpeg", "jpg", FT::jpg, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0xFF, 0xD8, 0xFF}); }),
        record("image/png", "png", FT::png, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x89, 0x50, 0x4E, 0x47}); }),
        record("image/gif", "gif", FT::gif, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x47, 0x49, 0x46}); }),
        record("image/webp", "webp", FT::webp, 12, [](Sample b, const QByteArray &) { return textAt(b, 8, "WEBP"); }),
        record("image/flif", "flif", FT::flif, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "FLIF"); }),
        record("image/x-canon-cr2", "cr2", FT::cr2, 10,
               [](Sample b, const QByteArray &) { return tiffHeader(b) && bytesAt(b, 8, {0x43, 0x52}); }),
        record("image/tiff", "tif", FT::tif, 4, [](Sample b, const QByteArray &) { return tiffHeader(b); }),
        record("image/bmp", "bmp", FT::bmp, 2, [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x42, 0x4D}); }),
        record("image/vnd.ms-photo", "jxr", FT::jxr, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x49, 0x49, 0xBC}); }),
        record("image/vnd.adobe.photoshop", "psd", FT::psd, 4,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "8BPS"); }),
        record("application/epub+zip", "epub", FT::epub, 58,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x50, 0x4B, 0x03, 0x04}) && textAt(b, 30, "mimetypeapplication/epub+zip");
               }),
        record("application/x-xpinstall", "xpi", FT::xpi, 50,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x50, 0x4B, 0x03, 0x04}) && textAt(b, 30, "META-INF/mozilla.rsa");
               }),
        record("application/zip", "zip", FT::zip, 50,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x50, 0x4B}) && byteIs(b, 2, {0x03, 0x05, 0x07}) && byteIs(b, 3, {0x04, 0x06, 0x08});
               }),
        record("application/x-tar", "tar", FT::tar, 262, [](Sample b, const QByteArray &) { return textAt(b, 257, "ustar"); }),
        record("application/x-rar-compressed", "rar", FT::rar, 7,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07}) && byteIs(b, 6, {0x00, 0x01});
               }),
        record("application/gzip", "gz", FT::gz, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x1F, 0x8B, 0x08}); }),
        record("application/x-bzip2", "bz2", FT::bz2, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x42, 0x5A, 0x68}); }),
        record("application/x-7z-compressed", "7z", FT::sevenZ, 6,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C}); }),
        record("application/x-apple-diskimage", "dmg", FT::dmg, 2,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x78, 0x01}); }),
        record("video/mp4", "mp4", FT::mp4, 28,
               [](Sample b, const QByteArray &) {
                   return (bytesAt(b, 0, {0x00, 0x00, 0x00}) && byteIs(b, 3, {0x18, 0x20}) && textAt(b, 4, "ftyp"))
                          || textAt(b, 0, "3gp5")
                          || bytesAt(b, 0, {0x00, 0x00, 0x00, 0x1C, 0x66, 0x74, 0x79, 0x70, 0x6D, 0x70, 0x34, 0x32})
                          || bytesAt(b, 0, {0x00, 0x00, 0x00, 0x1C, 0x66, 0x74, 0x79, 0x70, 0x69, 0x73, 0x6F, 0x6D});
               }),
        record("video/x-m4v", "m4v", FT::m4v, 11,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x00, 0x00, 0x00, 0x1C, 0x66, 0x74, 0x79, 0x70, 0x4D, 0x34, 0x56});
               }),
        record("audio/midi", "mid", FT::mid, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "MThd"); }),
        record("video/x-matroska", "mkv", FT::mkv, 4,
               [](Sample b, const QByteArray &data) { return ebmlDocumentType(b, data, "matroska"); }),
        record("video/webm", "webm", FT::webm, 4,
               [](Sample b, const QByteArray &data) { return ebmlDocumentType(b, data, "webm"); }),
        record("video/quicktime", "mov", FT::mov, 8,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x00, 0x00, 0x00, 0x14, 0x66, 0x74, 0x79, 0x70}); }),
        record("video/x-msvideo", "avi", FT::avi, 11,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "RIFF") && textAt(b, 8, "AVI"); }),
        record("video/x-ms-wmv", "wmv", FT::wmv, 10,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9});
               }),
        record("video/mpeg", "mpg", FT::mpg, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x00, 0x00, 0x01}) && byteInRange(b, 3, 0xB0, 0xBF); }),
        record("audio/mpeg", "mp3", FT::mp3, 3,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x49, 0x44, 0x33}) || bytesAt(b, 0, {0xFF, 0xFB}); }),
        record("audio/m4a", "m4a", FT::m4a, 11,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "M4A ") || textAt(b, 4, "ftypM4A"); }),
        record("audio/opus", "opus", FT::opus, 36, [](Sample b, const QByteArray &) { return textAt(b, 28, "OpusHead"); }),
        record("audio/ogg", "ogg", FT::ogg, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "OggS"); }),
        record("audio/x-flac", "flac", FT::flac, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "fLaC"); }),
        record("audio/x-wav", "wav", FT::wav, 12,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "RIFF") && textAt(b, 8, "WAVE"); }),
        record("audio/amr", "amr", FT::amr, 6,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x23, 0x21, 0x41, 0x4D, 0x52, 0x0A}); }),
        record("application/pdf", "pdf", FT::pdf, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "%PDF"); }),
        record("application/x-msdownload", "exe", FT::exe, 2, [](Sample b, const QByteArray &) { return textAt(b, 0, "MZ"); }),
        record("application/x-shockwave-flash", "swf", FT::swf, 3,
               [](Sample b, const QByteArray &) { return byteIs(b, 0, {0x46, 0x43}) && bytesAt(b, 1, {0x57, 0x53}); }),
        record("application/rtf", "rtf", FT::rtf, 5,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x7B, 0x5C, 0x72, 0x74, 0x66}); }),
        record("application/font-woff", "woff", FT::woff, 8,
               [](Sample b, const QByteArray &) {
                   return textAt(b, 0, "wOFF") && (bytesAt(b, 4, {0x00, 0x01, 0x00, 0x00}) || textAt(b, 4, "OTTO"));
               }),
        record("application/font-woff", "woff2", FT::woff2, 8,
               [](Sample b, const QByteArray &) {
                   return textAt(b, 0, "wOF2") && (bytesAt(b, 4, {0x00, 0x01, 0x00, 0x00}) || textAt(b, 4, "OTTO"));
               }),
        // Reads offset 82 while needing only 82 bytes: a BLOB of exactly 82
        // bytes never matches.
        record("application/vnd.ms-fontobject", "eot", FT::eot, 82,
               [](Sample b, const QByteArray &) {
                   if (!bytesAt(b, 34, {0x4C, 0x50}) || b.size() < 80)
                       return false;
                   const bool zeros = std::all_of(b.begin() + 64, b.begin() + 80, [](std::uint8_t v) { return v == 0; });
                   return zeros && b.size() > 82 && b[82] != 0x00;
               }),
        record("application/font-sfnt", "ttf", FT::ttf, 5,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x00, 0x01, 0x00, 0x00, 0x00}); }),
        record("application/font-sfnt", "otf", FT::otf, 5,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x4F, 0x54, 0x54, 0x4F, 0x00}); }),
        record("image/x-icon", "ico", FT::ico, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x00, 0x00, 0x01, 0x00}); }),
        record("video/x-flv", "flv", FT::flv, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x46, 0x4C, 0x56, 0x01}); }),
        record("application/postscript", "ps", FT::ps, 2, [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x25, 0x21}); }),
        record("application/x-xz", "xz", FT::xz, 6,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0xFD, 0x37, 0x7A, 0x58, 0x5A, 0x00}); }),
        record("application/x-sqlite3", "sqlite", FT::sqlite, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "SQLi"); }),
        record("application/x-nintendo-nes-rom", "nes", FT::nes, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x4E, 0x45, 0x53, 0x1A}); }),
        record("application/x-google-chrome-extension", "crx", FT::crx, 4,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "Cr24"); }),
        record("application/vnd.ms-cab-compressed", "cab", FT::cab, 4,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "MSCF") || textAt(b, 0, "ISc("); }),
        record("application/x-deb", "deb", FT::deb, 21,
               [](Sample b, const QByteArray &) { return textAt(b, 0, "!<arch>\ndebian-binary"); }),
        record("application/x-unix-archive", "ar", FT::ar, 7, [](Sample b, const QByteArray &) { return textAt(b, 0, "!<arch>"); }),
        record("application/x-rpm", "rpm", FT::rpm, 4,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0xED, 0xAB, 0xEE, 0xDB}); }),
        record("application/x-compress", "Z", FT::z, 2,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0x1F, 0xA0}) || bytesAt(b, 0, {0x1F, 0x9D}); }),
        record("application/x-lzip", "lz", FT::lz, 4, [](Sample b, const QByteArray &) { return textAt(b, 0, "LZIP"); }),
        record("application/x-msi", "msi", FT::msi, 8,
               [](Sample b, const QByteArray &) { return bytesAt(b, 0, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}); }),
        record("application/mxf", "mxf", FT::mxf, 14,
               [](Sample b, const QByteArray &) {
                   return bytesAt(b, 0, {0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0x01, 0x01, 0x0D, 0x01, 0x02, 0x01, 0x01, 0x02});
               }),
        record("application/heic", "heic", FT::heic, 12,
               [](Sample b, const QByteArray &) { return textAt(b, 8, "heic") || textAt(b, 8, "heix"); }),
    };
}

} // namespace

const std::vector<MimeType> &mimeSignatureTable()
{
    static const std::vector<MimeType> table = makeTable();
    return table;
}
