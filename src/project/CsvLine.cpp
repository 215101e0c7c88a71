/*
 * Escapes result fields and joins them into CSV records, quoting a field only when its content
 * requires it.
 */
#include "CsvLine.h"

namespace {

const QString lineEnding = QStringLiteral("\r\n");
constexpr QChar quote = u'"';

} // namespace

QString csvField(const QString &text, QChar separator)
{
    const bool needsQuotes = text.contains(separator) || text.contains(quote) || text.contains(u'\r')
        || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString escaped = text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b".
    escaped.replace(quote, QStringLiteral("\"\""));
    return quote + escaped + quote;
}

QString csvLine(const QList<RowField> &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        // Relies on csvField()'s default separator matching the comma added above.
        line += csvField(fields.at(i).value());
    }
    return line + lineEnding;
}
