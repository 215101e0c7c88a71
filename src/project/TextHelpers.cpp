/*
 * Converts strings: bytes to hexadecimal, text to slugs, several lines to one. The functions work
 * on their arguments alone, except that slugs use a transliterator which each thread builds on
 * first use.
 */
#include "TextHelpers.h"

#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

QString hexEncodedString(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex());
}

qsizetype lineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Counts a trailing line feed as opening one more line: "a\nb\n" has two feeds and gives 3.
    return text.count(QLatin1Char('\n')) + 1;
}

namespace {

// ICU transliterators are not safe to share between threads; each thread
// builds its own once.
const icu::Transliterator *slugTransliterator()
{
    thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII; Lower;"), UTRANS_FORWARD, status));
        // A failed creation is cached as null too, so slugified then returns nothing for the rest
        // of that thread's life.
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

bool isSlugCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
}

} // namespace

std::optional<QString> slugified(const QString &text)
{
    const icu::Transliterator *transliterator = slugTransliterator();
    if (!transliterator)
        return std::nullopt;
    icu::UnicodeString buffer(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(buffer);
    // Reads the length from the buffer, as transliteration can change it: "ß" becomes "ss".
    const QString latin = QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());

    QStringList segments;
    QString segment;
    // "Été 2024!" has become "ete 2024!" here and gives the segments "ete" and "2024", joined as
    // "ete-2024".
    for (QChar c : latin) {
        if (isSlugCharacter(c)) {
            segment.append(c);
        } else if (!segment.isEmpty()) {
            segments.append(segment);
            segment.clear();
        }
    }
    if (!segment.isEmpty())
        segments.append(segment);
    if (segments.isEmpty())
        return std::nullopt;
    return segments.join(QLatin1Char('-'));
}

QString joinedOnOneLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList pieces;
    pieces.reserve(lines.size());
    for (const QString &line : lines) {
        // Trimming also removes the carriage return that a CRLF line end leaves behind.
        const QString piece = line.trimmed();
        if (!piece.isEmpty())
            pieces << piece;
    }
    return pieces.join(QLatin1Char(' '));
}

QString statementWithOneSemicolon(const QString &statement)
{
    qsizetype end = statement.size();
    // Strips the end first: " SELECT 1 ; ;" is cut after the 1, and a text of only semicolons and
    // blanks brings end down to 0, hence an empty result.
    while (end > 0 && (statement.at(end - 1).isSpace() || statement.at(end - 1) == QLatin1Char(';')))
        --end;
    qsizetype start = 0;
    while (start < end && statement.at(start).isSpace())
        ++start;
    if (start == end)
        return {};
    return statement.mid(start, end - start) + QLatin1Char(';');
}
