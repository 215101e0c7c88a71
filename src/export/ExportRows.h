#pragma once

#include "ExportBuffer.h"
#include "ExportTask.h"
#include "QueryResultExport.h"

#include "database_service/ResultRows.h"
#include "database_service/RowField.h"

#include <cstddef>
#include <string>
#include <vector>

// The row loop every writer runs: `writeRow(fields, out)` appends one row's
// text to the buffer's `out`. Stops before the next row once `task` is
// cancelled, yields once every thousand rows, hands each whole row to
// `buffer` and then reports the fraction written.
template<typename WriteRow>
void exportRows(const ResultRows &rows, ExportBuffer &buffer, const ExportTask &task,
                const QueryResultExport::Progress &progress, WriteRow &&writeRow)
{
    std::string &out = buffer.text();
    const std::size_t total = rows.size();
    for (std::size_t index = 0; index < total; ++index) {
        if (task.isCancelled())
            break;
        if (index % 1000 == 0)
            task.yield();
        const std::vector<RowField> fields = rows.row(index).fields();
        writeRow(fields, out);
        buffer.rowDone();
        if (progress)
            progress(double(index + 1) / double(total));
    }
}
