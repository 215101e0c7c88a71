/*
 * Holds the state of one editor tab and moves it to and from JSON, a temporary SQL file and a
 * debug text. toJson() and fromJson() share one set of keys, and the selection passes between them
 * as a Base64 string around a SelectedRangesArchive. Reading is strict about id, label and text,
 * which throw, and lenient about selection and scroll position, which are dropped when unusable.
 * copy() and fromJson() fill the members of a fresh object directly, so no change signals are sent
 * while it is built.
 */
#include "SQLEditorContent.h"

#include "FileFormatError.h"
#include "SelectedRangesArchive.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <charconv>

namespace {

// These keys are the stored format, used for both writing and reading; renaming one makes existing
// packages unreadable or loses that value.
const QString idKey = QStringLiteral("id");
const QString labelKey = QStringLiteral("label");
const QString sqlKey = QStringLiteral("sql");
const QString selectedRangesKey = QStringLiteral("selectedRanges");
const QString scrollPercentageKey = QStringLiteral("scrollPercentage");
constexpr int descriptionLength = 20;

// The first `count` user-perceived characters of `text`.
QString leadingCharacters(const QString &text, int count)
{
    // Stepping by grapheme keeps a surrogate pair or a letter with its combining marks whole,
    // where cutting by QChar could split it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // The finder gives -1 once it is past the end, so a text shorter than `count` comes back
        // whole: "abc" with 20 yields boundaries 1, 2, 3 and then -1.
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

// A file name that stays inside its folder, whatever the label holds: the
// label's path segments other than "." and ".." joined by "-".
QString fileNameFromLabel(const QString &label)
{
    QString text = label;
    // Backslashes become slashes first, so both kinds of separator split the label.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Null characters go before the segments are compared; otherwise two dots with one between
    // them would not be recognised as "..".
    text.remove(QChar(0));
    QStringList segments;
    for (const QString &segment : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString trimmed = segment.trimmed();
        if (!trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String(".."))
            segments.append(trimmed);
    }
    // For example "../a/b" gives "a-b.sql", and ".." alone gives "SQL.sql".
    const QString name = segments.isEmpty() ? QStringLiteral("SQL") : segments.join(QLatin1Char('-'));
    return name + QLatin1String(".sql");
}

// The double whose shortest text is the float's shortest text, so a stored
// 0.3 stays "0.3" instead of the float's exact binary expansion.
double shortestDouble(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The plain widening is the fallback: from_chars leaves the value untouched when it cannot
    // parse.
    double widened = double(value);
    std::from_chars(buffer, result.ptr, widened);
    return widened;
}

} // namespace

SQLEditorContent::SQLEditorContent(const QUuid &id, const QString &label)
    : m_id(id)
    , m_label(label)
{
}

// Emits even when the label is unchanged, as setSql() does for the text, so a slot that sets the
// value again would call itself endlessly.
void SQLEditorContent::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
}

void SQLEditorContent::setSql(const QString &sql)
{
    m_sql = sql;
    emit sqlChanged();
}

// A QObject cannot be copied, so a new one is filled field by field; signal connections stay with
// the original.
std::shared_ptr<SQLEditorContent> SQLEditorContent::copy() const
{
    auto content = std::make_shared<SQLEditorContent>(m_id, m_label);
    content->m_sql = m_sql;
    content->m_selectedRanges = m_selectedRanges;
    content->m_scrollPercentage = m_scrollPercentage;
    return content;
}

QString SQLEditorContent::description() const
{
    QStringList ranges;
    for (const TextRange &range : m_selectedRanges)
        ranges.append(QStringLiteral("{%1, %2}").arg(range.location).arg(range.length));
    // The four-argument arg() replaces all markers in one pass, so a "%1" inside the label or the
    // SQL stays as it is.
    return QStringLiteral("%1: %2 -> %3 [%4]")
        .arg(m_id.toString(QUuid::WithoutBraces).toUpper(), m_label, leadingCharacters(m_sql, descriptionLength),
             ranges.join(QLatin1String(", ")));
}

QUrl SQLEditorContent::writeTemporaryFile(const QString &directory) const
{
    const QString folder = QFileInfo(directory).absoluteFilePath();
    const QString path = folder + QLatin1Char('/') + fileNameFromLabel(m_label);
    if (QFileInfo(path).absolutePath() != folder)
        throw FileFormatError::writeFailed(QStringLiteral("the tab's file name leaves its folder"));

    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure leaves
    // an earlier file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileFormatError::writeFailed(file.errorString());
    file.write(m_sql.toUtf8());
    // commit() also fails when the write before it failed, so this one check covers both.
    if (!file.commit())
        throw FileFormatError::writeFailed(file.errorString());
    return QUrl::fromLocalFile(path);
}

QJsonObject SQLEditorContent::toJson() const
{
    QJsonObject object{{idKey, m_id.toString(QUuid::WithoutBraces).toUpper()},
                       {labelKey, m_label},
                       {sqlKey, m_sql},
                       {selectedRangesKey, QString::fromLatin1(SelectedRangesArchive::archive(m_selectedRanges).toBase64())}};
    // The key is left out when there is no value, so absence survives a round trip.
    if (m_scrollPercentage)
        object.insert(scrollPercentageKey, shortestDouble(*m_scrollPercentage));
    return object;
}

std::shared_ptr<SQLEditorContent> SQLEditorContent::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(idKey);
    const QJsonValue label = object.value(labelKey);
    const QJsonValue sql = object.value(sqlKey);
    const QUuid uuid = QUuid::fromString(id.toString());
    // Text that is no UUID parses to the null UUID, so this test rejects it along with a stored
    // null UUID.
    if (!id.isString() || uuid.isNull())
        throw FileFormatError::corrupt(QStringLiteral("an editor tab has no valid \"id\""));
    if (!label.isString())
        throw FileFormatError::corrupt(QStringLiteral("an editor tab has no valid \"label\""));
    if (!sql.isString())
        throw FileFormatError::corrupt(QStringLiteral("an editor tab has no valid \"sql\""));

    auto content = std::make_shared<SQLEditorContent>(uuid, label.toString());
    content->m_sql = sql.toString();

    // A selection that cannot be read is dropped: it must never cost the
    // user the tab, let alone the rest of the package.
    const QJsonValue ranges = object.value(selectedRangesKey);
    if (ranges.isString()) {
        // Strict decoding refuses the whole value on one bad character; the default would skip it
        // and yield altered bytes.
        const auto decoded = QByteArray::fromBase64Encoding(ranges.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            if (const auto list = SelectedRangesArchive::unarchive(*decoded))
                content->m_selectedRanges = *list;
        }
    }

    // A value of another type is ignored and leaves the position unset.
    const QJsonValue scroll = object.value(scrollPercentageKey);
    if (scroll.isDouble())
        content->m_scrollPercentage = float(scroll.toDouble());
    return content;
}

bool SQLEditorContent::operator==(const SQLEditorContent &other) const
{
    return m_id == other.m_id && m_label == other.m_label && m_sql == other.m_sql;
}
