#pragma once

#include "ExportTask.h"

#include <functional>

class QUrl;
class TextOutputStream;
struct QueryResultSnapshot;

// A writer of one query result in one text format. Runs on a worker, reads
// only the snapshot it is given, holds nothing between calls. Cancellation
// is not an error: the writer stops before the next row and returns, having
// written the rows before it. Failures throw ExportError.
class QueryResultExport
{
public:
    // Called after every row with the fraction written, on the writer's
    // thread.
    using Progress = std::function<void(double)>;

    virtual ~QueryResultExport() = default;

    // Writes into the file at `url`, created when missing, replacing what it
    // held. A URL that is not a file URL touches nothing.
    void exportTo(const QueryResultSnapshot &result, const QUrl &url, const ExportTask &task = {},
                  const Progress &progress = {}) const;
    // Appends to `stream`.
    virtual void exportInto(const QueryResultSnapshot &result, TextOutputStream &stream,
                            const ExportTask &task = {}, const Progress &progress = {}) const = 0;
};
