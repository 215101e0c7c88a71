// Build-time tool that makes the application's binary resources from text
// kept in the repository:
//
//   resource_builder demo-database <script.sql> <output.sqlite>
//       runs the script into a fresh database file and stores the generated
//       sample BLOBs (a PNG image, a PDF document, raw bytes) in its
//       "attachments" table;
//   resource_builder icon <size> <output.png>
//       draws the application icon as a square PNG of that many pixels.
//
// Every output is written to a temporary name and renamed into place, so an
// interrupted build never leaves a half-written resource behind. The outputs
// depend only on the inputs, so rebuilding gives the same bytes.

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Channel values from 0 to 1 with alpha kept separate, not multiplied into the colour, as PNG
// expects.
struct Colour
{
    double r, g, b, a;
};

// ---- PNG ------------------------------------------------------------------

std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc = 0)
{
    // Holds the CRC of each possible byte, computed once on first use. For n = 128, seven shifts
    // bring the value to 1 and the eighth step then gives 0xEDB88320.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and on exit cancels out between calls, so passing an earlier result as
    // crc continues that checksum. Empty input returns crc unchanged.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG and zlib store numbers with the highest byte first: 300 is written as 00 00 01 2C.
void appendBigEndian(Bytes &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes &png, const char type[4], const Bytes &data)
{
    // The length counts the data alone, while the checksum at the end covers the type and the
    // data. That is why both are joined in one buffer first.
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBigEndian(png, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks: valid for every
// decoder and simple enough to write without a compression library.
Bytes zlibStored(const Bytes &raw)
{
    // Two-byte zlib header; read as one number, 0x7801 is 30721, a multiple of 31 as the format
    // demands.
    Bytes out{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty input still yields the final block that a decoder
    // needs.
    do {
        // A stored block has a 16-bit length. 70000 bytes become blocks of 65535 and 4465, and the
        // second one is marked as last.
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, which lets a decoder check it.
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Adler-32 over the uncompressed bytes. Reducing at each step keeps both sums below 65521, so
    // they cannot overflow. A single byte 5 gives a = 6 and b = 6, stored as 00 06 00 06.
    std::uint32_t a = 1, b = 0;
    for (const auto byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

// RGBA pixels, row by row, to a PNG file image.
Bytes encodePng(int width, int height, const std::vector<Colour> &pixels)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);

    Bytes raw;
    // A row takes one filter byte plus four bytes per pixel, so a 24 by 24 image needs 24 * 97 =
    // 2328 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    // Clamps before scaling, so a value slightly outside 0 to 1 cannot wrap around in the byte;
    // 0.5 becomes 128.
    auto channel = [](double v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter type; 0 means the bytes are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // The vector must hold width * height entries in row order; the index is not checked.
            const Colour &c = pixels[static_cast<std::size_t>(y * width + x)];
            raw.insert(raw.end(), {channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
        }
    }
    appendChunk(png, "IDAT", zlibStored(raw));
    appendChunk(png, "IEND", {});
    return png;
}

// ---- Drawings -------------------------------------------------------------

// A small colour wheel with a transparent corner, for the image preview.
Bytes samplePng()
{
    constexpr int size = 24;
    std::vector<Colour> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measures from the image centre to the pixel's centre, so the values run from -11.5
            // to 11.5 and are never zero.
            const double dx = x - size / 2.0 + 0.5, dy = y - size / 2.0 + 0.5;
            const double radius = std::hypot(dx, dy);
            // Maps the angle to the range 0 to 6: the whole part selects a sector of the wheel and
            // the fraction f blends within it.
            const double hue = (std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 6.0;
            const double f = hue - std::floor(hue);
            const int sector = static_cast<int>(std::floor(hue)) % 6;
            // Neighbouring sectors meet without a jump: the first ends at f = 1 in yellow (1, 1,
            // 0), where the second begins at f = 0.
            const std::array<Colour, 6> rgb{{{1, f, 0, 1}, {1 - f, 1, 0, 1}, {0, 1, f, 1},
                                             {0, 1 - f, 1, 1}, {f, 0, 1, 1}, {1, 0, 1 - f, 1}}};
            Colour c = rgb[static_cast<std::size_t>(sector)];
            c.a = radius <= size / 2.0 ? 1.0 : 0.0;
            pixels.push_back(c);
        }
    }
    return encodePng(size, size, pixels);
}

// Measures the distance to the nearest point of the inner square that holds the corner centres.
// With size 256 and radius 48, the point (10, 10) is compared with (48, 48), about 53.7 away and
// so outside, while (10, 128) is 38 away and inside. The radius must not exceed half the size, or
// the clamp limits would cross.
bool insideRoundedSquare(double x, double y, double size, double radius)
{
    const double cx = std::clamp(x, radius, size - radius);
    const double cy = std::clamp(y, radius, size - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

// The application icon: a database cylinder in white on a rounded square of
// the brand colour, with bands in the brand colour. Drawn in a 256-unit
// space and sampled 4x4 per pixel for smooth edges.
Colour iconColourAt(double x, double y)
{
    const Colour brand{0xb0 / 255.0, 0x1d / 255.0, 0x87 / 255.0, 1};
    const Colour white{1, 1, 1, 1};
    const Colour rim{0.93, 0.86, 0.91, 1};
    const Colour clear{0, 0, 0, 0};
    // The tests run from the outside in, and the first match decides the colour, so their order
    // matters.
    if (!insideRoundedSquare(x, y, 256, 48))
        return clear;
    const double cx = 128, rx = 72, ry = 24, top = 72, bottom = 184;
    // Gives a value up to 1 inside the ellipse centred at that height, and more outside it.
    auto ellipse = [&](double centreY) {
        const double u = (x - cx) / rx, v = (y - centreY) / ry;
        return u * u + v * v;
    };
    const bool inBody = std::abs(x - cx) <= rx && y >= top && y <= bottom;
    // Tested before the body, which overlaps the lower half of this ellipse. Values up to 0.72
    // form the tinted inner face and the rest a white edge.
    if (ellipse(top) <= 1.0)
        return ellipse(top) <= 0.72 ? rim : white;
    if (!inBody && ellipse(bottom) > 1.0)
        return brand;
    // Each band is the front half of a thin elliptical ring, following the curve of the cylinder.
    // At x = 128 the band at 110 covers y from about 131.5 to 134.
    for (const double band : {top + 38.0, top + 76.0}) {
        const double value = ellipse(band);
        if (y > band && value >= 0.80 && value <= 1.0)
            return brand;
    }
    return white;
}

// Averages 16 samples per pixel after scaling to the drawing's 256 units; for a 16-pixel icon one
// pixel spans 16 units and the samples lie 4 units apart.
Bytes iconPng(int size)
{
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    constexpr int samples = 4;
    const double scale = 256.0 / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Colour c = iconColourAt((px + (sx + 0.5) / samples) * scale,
                                                  (py + (sy + 0.5) / samples) * scale);
                    // Weighting by alpha keeps the black of fully transparent samples out of the
                    // colour; otherwise the rounded corners would get dark fringes.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            const double n = samples * samples;
            const double alpha = sum.a / n;
            // With 8 of 16 samples in the brand colour and 8 clear, dividing by sum.a restores the
            // full brand colour while alpha becomes 0.5. The test avoids dividing by zero for an
            // empty pixel.
            pixels.push_back(alpha > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha}
                                       : Colour{0, 0, 0, 0});
        }
    }
    return encodePng(size, size, pixels);
}

// ---- PDF ------------------------------------------------------------------

// A one-page PDF with a line of text and a rectangle, with a correct
// cross-reference table so that viewers need no repair.
Bytes samplePdf()
{
    const std::string content =
        "0.69 0.11 0.53 rg 36 36 240 8 re f\n"
        "BT /F1 18 Tf 36 100 Td (Pelorax demo document) Tj ET\n"
        "BT /F1 11 Tf 36 76 Td (A PDF stored as a BLOB.) Tj ET\n";
    // Object numbers follow from the position, starting at 1, and the references such as "4 0 R"
    // rely on it. Inserting or reordering entries means renumbering them.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 312 144] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the position of its first byte; the first
        // object starts at 9, right after the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the reserved head of
    // the free list.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const auto offset : offsets) {
        // An entry must be exactly 20 bytes, including the space before the line break; the extra
        // character holds the terminator. Offset 9 becomes "0000000009 00000 n ".
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + std::to_string(xref) + "\n%%EOF\n";
    return Bytes(pdf.begin(), pdf.end());
}

// ---- Files and SQLite ----------------------------------------------------

void writeFileAtomically(const std::filesystem::path &target, const Bytes &bytes)
{
    // The temporary file sits beside the target, so the rename stays within one file system. The
    // inner scope closes the stream before the rename.
    const auto temporary = std::filesystem::path(target).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, target);
}

// Lets Connection close its handle on each way out, including when an exception is thrown.
struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQLITE_DONE and SQLITE_ROW are normal results of a step, so they pass along with SQLITE_OK. The
// message is read from the connection, so call this before another call on it replaces the error.
void check(sqlite3 *db, int rc, const std::string &what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void buildDemoDatabase(const std::filesystem::path &scriptPath, const std::filesystem::path &target)
{
    std::ifstream scriptFile(scriptPath, std::ios::binary);
    if (!scriptFile)
        throw std::runtime_error("cannot read " + scriptPath.string());
    std::stringstream script;
    script << scriptFile.rdbuf();

    const auto temporary = std::filesystem::path(target).concat(".part");
    // A leftover from an interrupted run would otherwise be opened, and the script would run on
    // its old tables. A missing file is no error here.
    std::filesystem::remove(temporary);
    {
        sqlite3 *raw = nullptr;
        const int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Takes ownership before the result is checked, because SQLite usually returns a handle
        // that needs closing even when opening fails.
        Connection db(raw);
        check(db.get(), rc, "open " + temporary.string());
        // The script must create the "attachments" table with the four columns used by the insert
        // below.
        check(db.get(), sqlite3_exec(db.get(), script.str().c_str(), nullptr, nullptr, nullptr), "run script");

        struct Attachment
        {
            int productId; // 0 stores NULL
            const char *fileName;
            const char *mimeType; // null stores NULL
            Bytes content;
        };
        const Bytes rawBytes{0x00, 0x01, 0x02, 0xFE, 0xFF, 0x7F, 0x80, 0x0A, 0x0D, 0x1B};
        const std::string utf8Text = "Notiz: Grüße aus Łódź — 東京\n";
        // Stays alive and unchanged through the loop, which SQLITE_STATIC requires: SQLite reads
        // these buffers during the step without copying them.
        const std::vector<Attachment> attachments = {
            {3, "colour-wheel.png", "image/png", samplePng()},
            {1, "sample-chapter.pdf", "application/pdf", samplePdf()},
            {5, "firmware.bin", nullptr, rawBytes},
            {0, "note.txt", "text/plain", Bytes(utf8Text.begin(), utf8Text.end())},
            {7, "empty.dat", nullptr, {}},
        };
        sqlite3_stmt *rawStatement = nullptr;
        check(db.get(),
              sqlite3_prepare_v2(db.get(),
                                 "INSERT INTO attachments (product_id, file_name, mime_type, content) "
                                 "VALUES (?1, ?2, ?3, ?4)",
                                 -1, &rawStatement, nullptr),
              "prepare insert");
        Statement insert(rawStatement);
        for (const auto &attachment : attachments) {
            // A statement that has been stepped must be reset before new values can be bound; on
            // the first round this does nothing.
            sqlite3_reset(insert.get());
            if (attachment.productId > 0)
                sqlite3_bind_int(insert.get(), 1, attachment.productId);
            else
                sqlite3_bind_null(insert.get(), 1);
            sqlite3_bind_text(insert.get(), 2, attachment.fileName, -1, SQLITE_STATIC);
            if (attachment.mimeType)
                sqlite3_bind_text(insert.get(), 3, attachment.mimeType, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert.get(), 3);
            // An empty vector has no data pointer, which SQLite would store as NULL.
            if (attachment.content.empty())
                sqlite3_bind_zeroblob(insert.get(), 4, 0);
            else
                sqlite3_bind_blob(insert.get(), 4, attachment.content.data(),
                                  static_cast<int>(attachment.content.size()), SQLITE_STATIC);
            check(db.get(), sqlite3_step(insert.get()), "insert attachment");
        }
        // VACUUM cannot run while another statement is active on the connection, so the insert is
        // finalised first.
        insert.reset();
        check(db.get(), sqlite3_exec(db.get(), "ANALYZE; VACUUM;", nullptr, nullptr, nullptr), "finish");
    }
    // By now the inner scope has closed the database, so the finished file is moved with no
    // connection open on it.
    std::filesystem::rename(temporary, target);
}

} // namespace

// Exits with 0 on success, 1 when a build step throws and 2 when the arguments match neither
// command.
int main(int argc, char **argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 3 && args[0] == "demo-database") {
            buildDemoDatabase(args[1], args[2]);
            return 0;
        }
        if (args.size() == 3 && args[0] == "icon") {
            // Text that does not start with a number makes stoi throw, which ends in the handler
            // below with status 1.
            const int size = std::stoi(args[1]);
            if (size < 16 || size > 1024)
                throw std::runtime_error("icon size out of range");
            writeFileAtomically(args[2], iconPng(size));
            return 0;
        }
        std::cerr << "usage: resource_builder demo-database <script.sql> <output.sqlite>\n"
                     "       resource_builder icon <size> <output.png>\n";
        return 2;
    } catch (const std::exception &error) {
        std::cerr << "resource_builder: " << error.what() << '\n';
        return 1;
    }
}
