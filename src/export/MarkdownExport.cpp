/*
 * Builds the pipe table as UTF-8 in an ExportBuffer placed over the output stream. The header
 * lines are written here directly; the data rows come from exportRows, which calls the lambda to
 * format a row. Both pass their text through appendMarkdownEscaped, so a cell holding a|b comes
 * out as a\|b.
 */
#include "MarkdownExport.h"

#include "CellText.h"
#include "ExportBuffer.h"
#include "ExportRows.h"
#include "MarkdownEscape.h"
#include "QueryResultSnapshot.h"

#include <string>

MarkdownExport::MarkdownExport(const std::function<void(Configuration &)> &configure)
{
    if (configure)
        configure(m_config);
}

void MarkdownExport::exportInto(const QueryResultSnapshot &result, TextOutputStream &stream,
                                const ExportTask &task, const Progress &progress) const
{
    ExportBuffer buffer(stream);
    std::string &out = buffer.text();

    // A result without columns gets no header lines, even when the header is wanted.
    if (!m_config.skipHeader && !result.columnNames.isEmpty()) {
        out.push_back('|');
        for (const QString &name : result.columnNames) {
            const QByteArray utf8 = name.toUtf8();
            appendMarkdownEscaped(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
            // GFM readers take a backslash right before a pipe as escaping
            // it, even an escaped backslash: a blank keeps them apart.
            if (out.back() == '\\')
                out.push_back(' ');
            out.push_back('|');
        }
        // For two columns the pieces join to a line feed that ends the names, then "| --- | ---
        // |".
        out.append("\n|");
        for (qsizetype column = 0; column < result.columnNames.size(); ++column) {
            if (column > 0)
                out.push_back('|');
            out.append(" --- ");
        }
        out.append("|\n");
        buffer.rowDone();
    }

    // Declared outside the lambda so that its storage is reused from cell to cell.
    std::string cell;
    exportRows(*result.rows, buffer, task, progress, [&](const std::vector<RowField> &fields, std::string &row) {
        row.append("| ");
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (column > 0)
                row.append(" | ");
            // appendCellText appends, so the previous cell's text has to go first.
            cell.clear();
            appendCellText(cell, fields[column], m_config.blobHandling);
            appendMarkdownEscaped(row, cell);
        }
        row.append(" |\n");
    });
    buffer.finish();
}
