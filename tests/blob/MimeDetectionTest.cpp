/*
 * Feeds small byte samples, most of them built in memory, to the MIME detector and compares the
 * reported MIME type, extension and FileType. The helpers at the top build the samples, is() and
 * none() turn them into Case values, and expectDetected runs each through MimeDetection::detect.
 * The record cases are tied to mimeSignatureTable() position by position, so a record added,
 * removed or moved there needs the same change here, and the expected count too if it differs. The
 * edge cases probe lengths, offsets and headers shared by several records. The last tests take
 * other ways in: a byte vector and a database file written by SQLite itself.
 */
#include "blob/MimeDetection.h"
#include "blob/MimeSignatureTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>

namespace {

// Takes ints rather than chars so that values above 0x7F, such as 0xFF, can stand in braces
// without a narrowing error. Only the low eight bits of each value are kept.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A literal that may hold zero bytes.
template<std::size_t N>
QByteArray lit(const char (&text)[N])
{
    // N counts the zero the compiler puts after the literal, so one is taken off. The explicit
    // length keeps zeros inside the text: the 11 bytes of the m4a sample stay 11, where a plain
    // conversion from a C string would stop after the first four.
    return QByteArray(text, qsizetype(N) - 1);
}

// `head`, then zeros up to `size` bytes.
QByteArray padded(const QByteArray &head, qsizetype size)
{
    QByteArray out = head;
    // A head already longer than `size` is returned whole, never cut.
    if (out.size() < size)
        out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

// `size` zero bytes with `text` written at `offset`.
QByteArray withAt(QByteArray base, qsizetype offset, const QByteArray &text, qsizetype size = 0)
{
    // `size` is only a minimum: the array grows to hold the whole text in any case. For "ustar" at
    // 257 that is 257 + 5 = 262 bytes. The padding has to come first, so that the replacement
    // below overwrites existing bytes and leaves the length alone.
    base = padded(base, std::max(size, offset + text.size()));
    base.replace(offset, text.size(), text);
    return base;
}

// Builds the start of an EBML file: the four magic bytes, zeros up to `pairOffset`, then the
// document type element. With the default offset the pair 42 82 stands at 20 and 21, the length
// byte at 22 and the name from 23 on.
QByteArray ebml(const QByteArray &documentType, qsizetype pairOffset = 20)
{
    QByteArray data = padded(bytes({0x1A, 0x45, 0xDF, 0xA3}), pairOffset);
    // EBML marks a one-byte length by its high bit, so "webm" gives 0x84 and "matroska" 0x88. This
    // form holds only for names shorter than 127 bytes.
    data += bytes({0x42, 0x82, 0x80 | int(documentType.size())}) + documentType;
    return data;
}

const QByteArray zipHeader = bytes({0x50, 0x4B, 0x03, 0x04});
// The little-endian form of the TIFF header; the big-endian one is spelled out in its edge case.
const QByteArray tiffHeader = bytes({0x49, 0x49, 0x2A, 0x00});

// One sample with its expected answer. When `mime` is null the fields after it are unset and must
// not be read; expectDetected returns before it reaches them. The pointers refer to string
// literals, so nothing here owns or frees them.
struct Case
{
    const char *name;
    QByteArray data;
    const char *mime; // nullptr: nothing detected
    const char *ext;
    std::optional<FileType> type;
};

Case is(const char *name, QByteArray data, const char *mime, const char *ext, FileType type)
{
    return {name, std::move(data), mime, ext, type};
}

// The null MIME type is what makes expectDetected demand that nothing is found.
Case none(const char *name, QByteArray data)
{
    return {name, std::move(data), nullptr, nullptr, std::nullopt};
}

// One matching sample for every record of the table, in the table's order.
std::vector<Case> recordCases()
{
    using FT = FileType;
    // Samples with a common header carry the bytes that tell them apart. cr2 and tif both start
    // with the TIFF header, but only cr2 has "CR" at offset 8; epub and xpi start like a ZIP and
    // differ from offset 30 on. Some are padded because length counts too: the zip sample has 50
    // bytes, and an edge case shows that 49 are not enough. A new sample goes where its record
    // stands in the table, as the test compares the two by index.
    return {
        is("aac", bytes({0xFF, 0xF1}), "audio/aac", "aac", FT::aac),
        is("jpg", bytes({0xFF, 0xD8, 0xFF, 0xE0}), "image/jpeg", "jpg", FT::jpg),
        is("png", bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A}), "image/png", "png", FT::png),
        is("gif", "GIF89a", "image/gif", "gif", FT::gif),
        is("webp", lit("RIFF\x10\0\0\0WEBPVP8 "), "image/webp", "webp", FT::webp),
        is("flif", "FLIF", "image/flif", "flif", FT::flif),
        is("cr2", withAt(tiffHeader, 8, "CR"), "image/x-canon-cr2", "cr2", FT::cr2),
        is("tif", padded(tiffHeader, 16), "image/tiff", "tif", FT::tif),
        is("bmp", "BM", "image/bmp", "bmp", FT::bmp),
        is("jxr", bytes({0x49, 0x49, 0xBC}), "image/vnd.ms-photo", "jxr", FT::jxr),
        is("psd", "8BPS", "image/vnd.adobe.photoshop", "psd", FT::psd),
        is("epub", withAt(zipHeader, 30, "mimetypeapplication/epub+zip"), "application/epub+zip", "epub", FT::epub),
        is("xpi", withAt(zipHeader, 30, "META-INF/mozilla.rsa"), "application/x-xpinstall", "xpi", FT::xpi),
        is("zip", padded(zipHeader, 50), "application/zip", "zip", FT::zip),
        is("tar", withAt({}, 257, "ustar", 262), "application/x-tar", "tar", FT::tar),
        is("rar", bytes({0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01}), "application/x-rar-compressed", "rar", FT::rar),
        is("gz", bytes({0x1F, 0x8B, 0x08}), "application/gzip", "gz", FT::gz),
        is("bz2", "BZh9", "application/x-bzip2", "bz2", FT::bz2),
        is("7z", bytes({0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C}), "application/x-7z-compressed", "7z", FT::sevenZ),
        is("dmg", bytes({0x78, 0x01}), "application/x-apple-diskimage", "dmg", FT::dmg),
        is("mp4", padded(bytes({0, 0, 0, 0x18}) + "ftypmp42", 28), "video/mp4", "mp4", FT::mp4),
        is("m4v", bytes({0, 0, 0, 0x1C}) + "ftypM4V", "video/x-m4v", "m4v", FT::m4v),
        is("mid", "MThd", "audio/midi", "mid", FT::mid),
        is("mkv", ebml("matroska"), "video/x-matroska", "mkv", FT::mkv),
        is("webm", ebml("webm"), "video/webm", "webm", FT::webm),
        is("mov", bytes({0, 0, 0, 0x14}) + "ftypqt  ", "video/quicktime", "mov", FT::mov),
        is("avi", lit("RIFF\0\0\0\0AVI LIST"), "video/x-msvideo", "avi", FT::avi),
        is("wmv", bytes({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9}), "video/x-ms-wmv", "wmv", FT::wmv),
        is("mpg", bytes({0x00, 0x00, 0x01, 0xBA}), "video/mpeg", "mpg", FT::mpg),
        is("mp3", "ID3\x03", "audio/mpeg", "mp3", FT::mp3),
        is("m4a", lit("M4A \0\0\0\0\0\0\0"), "audio/m4a", "m4a", FT::m4a),
        is("opus", withAt("OggS", 28, "OpusHead"), "audio/opus", "opus", FT::opus),
        is("ogg", padded("OggS", 36), "audio/ogg", "ogg", FT::ogg),
        is("flac", "fLaC", "audio/x-flac", "flac", FT::flac),
        is("wav", lit("RIFF\0\0\0\0WAVEfmt "), "audio/x-wav", "wav", FT::wav),
        is("amr", "#!AMR\n", "audio/amr", "amr", FT::amr),
        is("pdf", "%PDF-1.7\n", "application/pdf", "pdf", FT::pdf),
        is("exe", "MZ", "application/x-msdownload", "exe", FT::exe),
        is("swf", "FWS", "application/x-shockwave-flash", "swf", FT::swf),
        is("rtf", "{\\rtf1", "application/rtf", "rtf", FT::rtf),
        is("woff", bytes({'w', 'O', 'F', 'F', 0, 1, 0, 0}), "application/font-woff", "woff", FT::woff),
        is("woff2", "wOF2OTTO", "application/font-woff", "woff2", FT::woff2),
        is("eot", withAt(withAt({}, 34, "LP", 83), 82, "\x01"), "application/vnd.ms-fontobject", "eot", FT::eot),
        is("ttf", bytes({0, 1, 0, 0, 0}), "application/font-sfnt", "ttf", FT::ttf),
        is("otf", bytes({'O', 'T', 'T', 'O', 0}), "application/font-sfnt", "otf", FT::otf),
        is("ico", bytes({0, 0, 1, 0}), "image/x-icon", "ico", FT::ico),
        is("flv", bytes({'F', 'L', 'V', 1}), "video/x-flv", "flv", FT::flv),
        is("ps", "%!PS", "application/postscript", "ps", FT::ps),
        is("xz", bytes({0xFD, 0x37, 0x7A, 0x58, 0x5A, 0x00}), "application/x-xz", "xz", FT::xz),
        is("sqlite", QByteArray("SQLite format 3\0", 16), "application/x-sqlite3", "sqlite", FT::sqlite),
        is("nes", bytes({'N', 'E', 'S', 0x1A}), "application/x-nintendo-nes-rom", "nes", FT::nes),
        is("crx", "Cr24", "application/x-google-chrome-extension", "crx", FT::crx),
        is("cab", "MSCF", "application/vnd.ms-cab-compressed", "cab", FT::cab),
        is("deb", "!<arch>\ndebian-binary   ", "application/x-deb", "deb", FT::deb),
        is("ar", "!<arch>\nfile.o/", "application/x-unix-archive", "ar", FT::ar),
        is("rpm", bytes({0xED, 0xAB, 0xEE, 0xDB}), "application/x-rpm", "rpm", FT::rpm),
        is("Z", bytes({0x1F, 0x9D}), "application/x-compress", "Z", FT::z),
        is("lz", "LZIP", "application/x-lzip", "lz", FT::lz),
        is("msi", bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}), "application/x-msi", "msi", FT::msi),
        is("mxf", bytes({0x06, 0x0E, 0x2B, 0x34, 0x02, 0x05, 0x01, 0x01, 0x0D, 0x01, 0x02, 0x01, 0x01, 0x02}),
           "application/mxf", "mxf", FT::mxf),
        is("heic", bytes({0, 0, 0, 0x1C}) + "ftypheic", "application/heic", "heic", FT::heic),
    };
}

// The cases where records meet: precedence, short samples and the sample cap.
std::vector<Case> edgeCases()
{
    using FT = FileType;
    // Many cases come in pairs on both sides of a limit. The cut EPUB text ends at 30 + 27 = 57
    // bytes, one short of the full sample, and falls back to ZIP. The M4A brand is MP4 at 28 bytes
    // but M4A at 12. The matroska name put at 4093 begins at 4096 and ends at 4104, so a cap of
    // 4100 bytes leaves only "matr" of it. In the "neither" case a valid webm element follows the
    // mp4 one, which shows that the first document type decides and the search does not go on.
    return {
        none("empty", {}),
        none("two bytes of a JPEG", bytes({0xFF, 0xD8})),
        is("three bytes of a JPEG", bytes({0xFF, 0xD8, 0xFF}), "image/jpeg", "jpg", FT::jpg),
        none("ZIP shorter than 50 bytes", padded(zipHeader, 49)),
        is("ZIP spanned marker", padded(bytes({0x50, 0x4B, 0x07, 0x08}), 50), "application/zip", "zip", FT::zip),
        none("ZIP with other version bytes", padded(bytes({0x50, 0x4B, 0x03, 0x03}), 50)),
        is("EPUB header shorter than 58 bytes is a ZIP", withAt(zipHeader, 30, "mimetypeapplication/epub+zi"),
           "application/zip", "zip", FT::zip),
        is("Canon raw on a big-endian TIFF header", withAt(bytes({0x4D, 0x4D, 0x00, 0x2A}), 8, "CR"),
           "image/x-canon-cr2", "cr2", FT::cr2),
        is("TIFF of 9 bytes", padded(tiffHeader, 9), "image/tiff", "tif", FT::tif),
        is("ar of 20 bytes that begins like a deb", "!<arch>\ndebian-binar", "application/x-unix-archive", "ar", FT::ar),
        is("tar in a long BLOB", withAt({}, 257, "ustar", 4096), "application/x-tar", "tar", FT::tar),
        none("ustar one byte early", withAt({}, 256, "ustar", 262)),
        none("ustar cut by the end", withAt({}, 257, "usta", 261)),
        is("M4A brand of 28 bytes is MP4", padded(bytes({0, 0, 0, 0x20}) + "ftypM4A ", 28), "video/mp4", "mp4", FT::mp4),
        is("M4A brand of 12 bytes", bytes({0, 0, 0, 0x20}) + "ftypM4A ", "audio/m4a", "m4a", FT::m4a),
        is("3gp5 of 28 bytes", padded("3gp5", 28), "video/mp4", "mp4", FT::mp4),
        is("isom of 28 bytes", padded(bytes({0, 0, 0, 0x1C}) + "ftypisom", 28), "video/mp4", "mp4", FT::mp4),
        is("heic box of size 0x18 is MP4", padded(bytes({0, 0, 0, 0x18}) + "ftypheic", 28), "video/mp4", "mp4", FT::mp4),
        is("heix box of size 0x1C", padded(bytes({0, 0, 0, 0x1C}) + "ftypheix", 28), "application/heic", "heic", FT::heic),
        is("heic box of size 0x18 in 12 bytes", bytes({0, 0, 0, 0x18}) + "ftypheic", "application/heic", "heic", FT::heic),
        none("MPEG start code out of range", bytes({0x00, 0x00, 0x01, 0x0B})),
        is("MPEG video start code", bytes({0x00, 0x00, 0x01, 0xB3}), "video/mpeg", "mpg", FT::mpg),
        is("MP3 frame sync", bytes({0xFF, 0xFB, 0x90}), "audio/mpeg", "mp3", FT::mp3),
        none("EBML without a document type", padded(bytes({0x1A, 0x45, 0xDF, 0xA3}), 4100)),
        is("WebM whose document type lies beyond the sample", ebml("webm", 1000), "video/webm", "webm", FT::webm),
        none("EBML whose first document type is neither", ebml("mp4") + bytes({0x42, 0x82, 0x84}) + "webm"),
        none("EBML document type cut at 4100 bytes", ebml("matroska", 4093)),
        none("EOT of 82 bytes", withAt({}, 34, "LP", 82)),
        none("EOT with a zero at offset 82", withAt({}, 34, "LP", 83)),
        is("WebP after any eight bytes", "ABCDEFGHWEBP", "image/webp", "webp", FT::webp),
        none("WebP tag one byte early", "ABCDEFGWEBP"),
        is("compressed with 1F A0", bytes({0x1F, 0xA0}), "application/x-compress", "Z", FT::z),
        is("installer cabinet", "ISc(", "application/vnd.ms-cab-compressed", "cab", FT::cab),
        is("compressed Flash", "CWS", "application/x-shockwave-flash", "swf", FT::swf),
        none("RAR with an unknown version byte", bytes({0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x02})),
    };
}

// Returns void because ASSERT_TRUE needs that. A fatal failure leaves only this function, so the
// loops that call it go on with their next case.
void expectDetected(const Case &c)
{
    // Adds the case's name to any failure reported below, as the loops would otherwise give the
    // same line for every sample.
    SCOPED_TRACE(c.name);
    const std::optional<MimeType> found = MimeDetection::detect(c.data);
    if (!c.mime) {
        // The message is evaluated only when the expectation fails, that is when `found` holds a
        // value, so an empty optional is not dereferenced.
        EXPECT_FALSE(found) << found->mime.toStdString();
        return;
    }
    // Fatal, because the comparisons below dereference `found`.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mime, QString::fromLatin1(c.mime));
    EXPECT_EQ(found->ext, QString::fromLatin1(c.ext));
    // is() fills the type whenever it fills the MIME type, so it is present here.
    EXPECT_EQ(found->type, *c.type);
}

} // namespace

TEST(MimeDetection, everyRecordMatchesItsSignature)
{
    const std::vector<Case> cases = recordCases();
    const std::vector<MimeType> &table = mimeSignatureTable();
    // The fixed number notices a record that is dropped together with its sample, which comparing
    // the two sizes alone would miss. Both checks are fatal since the loop indexes the table by
    // the cases' positions.
    ASSERT_EQ(table.size(), 61u);
    ASSERT_EQ(cases.size(), table.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        expectDetected(cases[i]);
        // Two records that never match the same data could change places without any detection
        // failing; comparing the types by position catches that.
        EXPECT_EQ(table[i].type, *cases[i].type) << "record " << i << " stands out of order";
    }
}

TEST(MimeDetection, recordsMeetInTheTablesOrder)
{
    for (const Case &c : edgeCases())
        expectDetected(c);
}

TEST(MimeDetection, byteArraysAreDetectedAsTheirData)
{
    // Four bytes of the PNG magic are enough; the record case has six.
    const std::vector<std::uint8_t> png{0x89, 0x50, 0x4E, 0x47};
    const auto found = MimeDetection::detect(png);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, FileType::png);
    // Goes through an object and its own detect(), where the call above uses the static one. Empty
    // input gives no type.
    EXPECT_FALSE(MimeDetection(std::vector<std::uint8_t>{}).detect());
}

TEST(MimeDetection, anSqliteDatabaseFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("detect.sqlite"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite writes nothing to a new file until it has content to store, so without these
    // statements the file would be empty and have no header to detect.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the file is read, so that the library is done with it.
    sqlite3_close(db);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto found = MimeDetection::detect(file.readAll());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mime, QStringLiteral("application/x-sqlite3"));
    EXPECT_EQ(found->ext, QStringLiteral("sqlite"));
}
