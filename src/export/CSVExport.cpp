/*
 * Streams a query result as CSV text through an ExportBuffer. The header names go straight to the
 * quoting step, while a row's cells first become text by appendCellText() and are then quoted. The
 * set of bytes that force quotes is worked out once for an export, from the configured delimiter,
 * and then looked up byte by byte.
 */
#include "CSVExport.h"

#include "CellText.h"
#include "ExportBuffer.h"
#include "ExportRows.h"
#include "QueryResultSnapshot.h"

#include <string>
#include <string_view>

namespace {

char delimiterChar(CSVExport::FieldDelimiter delimiter)
{
    switch (delimiter) {
    case CSVExport::FieldDelimiter::comma:
        return ',';
    case CSVExport::FieldDelimiter::semicolon:
        return ';';
    case CSVExport::FieldDelimiter::tab:
        return '\t';
    }
    // Only a value outside the three enumerators gets here; it is treated as the comma.
    return ',';
}

// The bytes that put a field in quotes under one delimiter.
class QuoteTriggers
{
public:
    explicit QuoteTriggers(char delimiter)
    {
        // The index is cast to unsigned char because plain char may be signed: a UTF-8 byte from
        // 0x80 up would then index before the array.
        for (const char c : {'"', '\r', '\n', delimiter})
            m_special[static_cast<unsigned char>(c)] = true;
    }

    [[nodiscard]] bool needQuotes(std::string_view field) const
    {
        for (const char c : field) {
            if (m_special[static_cast<unsigned char>(c)])
                return true;
        }
        return false;
    }

private:
    bool m_special[256] = {};
};

// Appends one field, quoted when it must be. The only field of a record is
// quoted when it is empty: a blank line is no record to CSV readers, which
// drop it.
void appendField(std::string &out, std::string_view field, const QuoteTriggers &triggers, bool onlyField)
{
    if (!triggers.needQuotes(field) && !(onlyField && field.empty())) {
        out.append(field);
        return;
    }
    // With the inner quote doubled, a"b is written as "a""b".
    out.push_back('"');
    for (const char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

QString CSVExport::rawValue(FieldDelimiter delimiter)
{
    return QString(QLatin1Char(delimiterChar(delimiter)));
}

std::optional<CSVExport::FieldDelimiter> CSVExport::fieldDelimiter(QStringView rawValue)
{
    // Compares with what rawValue() gives, so that the two directions cannot drift apart.
    for (const auto delimiter : {FieldDelimiter::comma, FieldDelimiter::semicolon, FieldDelimiter::tab}) {
        if (rawValue == CSVExport::rawValue(delimiter))
            return delimiter;
    }
    return std::nullopt;
}

CSVExport::CSVExport(const std::function<void(Configuration &)> &configure)
{
    // Calling an empty std::function throws, so an empty one just leaves the defaults.
    if (configure)
        configure(m_config);
}

void CSVExport::exportInto(const QueryResultSnapshot &result, TextOutputStream &stream, const ExportTask &task,
                           const Progress &progress) const
{
    const char delimiter = delimiterChar(m_config.fieldDelimiter);
    const QuoteTriggers triggers(delimiter);
    ExportBuffer buffer(stream);
    std::string &out = buffer.text();

    // Without column names no header is written, as its line end alone would be a blank line.
    if (!m_config.skipHeader && !result.columnNames.isEmpty()) {
        for (qsizetype column = 0; column < result.columnNames.size(); ++column) {
            if (column > 0)
                out.push_back(delimiter);
            const QByteArray name = result.columnNames.at(column).toUtf8();
            appendField(out, std::string_view(name.constData(), std::size_t(name.size())), triggers,
                        result.columnNames.size() == 1);
        }
        out.append("\r\n");
        buffer.rowDone();
    }

    // One string serves all cells, so its storage is reused from field to field. appendCellText()
    // only appends, hence the clear() before each call.
    std::string cell;
    exportRows(*result.rows, buffer, task, progress, [&](const std::vector<RowField> &fields, std::string &row) {
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (column > 0)
                row.push_back(delimiter);
            cell.clear();
            appendCellText(cell, fields[column], m_config.blobHandling);
            // Quotes are decided on the finished text: a skipped BLOB in a one-column result is
            // empty by now and is written as "".
            appendField(row, cell, triggers, fields.size() == 1);
        }
        row.append("\r\n");
    });
    // Comes after the last row; an exception from exportRows() leaves before it.
    buffer.finish();
}
