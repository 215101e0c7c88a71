#include "MarkdownExport.h"

#include "CellText.h"
#include "ExportBuffer.h"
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

    if (!m_config.skipHeader && !result.columnNames.isEmpty()) {
        out.push_back('|');
        for (const QString &name : result.columnNames) {
            const QByteArray utf8 = name.toUtf8();
            appendMarkdownEscaped(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
            out.push_back('|');
        }
        out.append("\n|");
        for (qsizetype column = 0; column < result.columnNames.size(); ++column) {
            if (column > 0)
                out.push_back('|');
            out.append(" --- ");
        }
        out.append("|\n");
        buffer.rowDone();
    }

    const ResultRows &rows = *result.rows;
    const std::size_t total = rows.size();
    std::string cell;
    for (std::size_t index = 0; index < total; ++index) {
        if (task.isCancelled())
            break;
        const std::vector<RowField> fields = rows.row(index).fields();
        out.append("| ");
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (column > 0)
                out.append(" | ");
            cell.clear();
            appendCellText(cell, fields[column], m_config.blobHandling);
            appendMarkdownEscaped(out, cell);
        }
        out.append(" |\n");
        buffer.rowDone();
        if (index % 1000 == 0)
            task.yield();
        if (progress)
            progress(double(index + 1) / double(total));
    }
    buffer.finish();
}
