#pragma once

#include "BlobExportStrategy.h"
#include "QueryResultExport.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// Writes a result as CSV: the header of column names (unless skipped), then
// one record per row, each ended by CR LF, in UTF-8 without a byte-order
// mark. A field is put in double quotes, inner quotes doubled, when it holds
// a double quote, the field delimiter, a carriage return or a line feed; any
// other field is written as it is. Streams: memory stays at one piece of
// output whatever the row count.
class CSVExport final : public QueryResultExport
{
public:
    enum class FieldDelimiter { comma, semicolon, tab };

    struct Configuration
    {
        FieldDelimiter fieldDelimiter = FieldDelimiter::comma;
        BlobExportStrategy blobHandling = BlobExportStrategy::skip;
        bool skipHeader = false;
    };

    // ",", ";" or one TAB.
    [[nodiscard]] static QString rawValue(FieldDelimiter delimiter);
    // Exactly those three texts; nothing for any other.
    [[nodiscard]] static std::optional<FieldDelimiter> fieldDelimiter(QStringView rawValue);

    // Comma, BLOBs skipped, header written.
    CSVExport() = default;
    // `configure` receives the default configuration and may change it.
    explicit CSVExport(const std::function<void(Configuration &)> &configure);

    [[nodiscard]] const Configuration &config() const noexcept { return m_config; }

    void exportInto(const QueryResultSnapshot &result, TextOutputStream &stream, const ExportTask &task = {},
                    const Progress &progress = {}) const override;

private:
    Configuration m_config;
};
