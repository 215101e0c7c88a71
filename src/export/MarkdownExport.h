#pragma once

#include "BlobExportStrategy.h"
#include "QueryResultExport.h"

#include <functional>

// Writes a result as a pipe table (GitHub-flavoured Markdown), each line
// ended by a line feed: the header "|a|b|" and "| --- | --- |" (unless
// skipped), then "| 1 | x |" per row. Header names and cells are escaped
// alike (markdownEscapeCell), so a pipe or a line break never breaks the
// table. Streams: memory stays at one piece of output.
class MarkdownExport final : public QueryResultExport
{
public:
    struct Configuration
    {
        BlobExportStrategy blobHandling = BlobExportStrategy::skip;
        // Leaves out the two header lines.
        bool skipHeader = false;
    };

    // BLOBs skipped, header written.
    MarkdownExport() = default;
    // `configure` receives the default configuration and may change it.
    explicit MarkdownExport(const std::function<void(Configuration &)> &configure);

    [[nodiscard]] const Configuration &config() const noexcept { return m_config; }

    void exportInto(const QueryResultSnapshot &result, TextOutputStream &stream, const ExportTask &task = {},
                    const Progress &progress = {}) const override;

private:
    Configuration m_config;
};
