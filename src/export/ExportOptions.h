#pragma once

#include "CSVExport.h"
#include "MarkdownExport.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

// The user's choice for an export: the format, the CSV field delimiter and
// what becomes of BLOB cells. Stored as JSON text (rawValue) with the member
// names "exportFormat", "csvDelimiter" and "blobFielStrategy" (spelled so);
// a missing or damaged stored value reads as the defaults.
struct ExportOptions
{
    enum class FormatSelection : unsigned char { csv, markdown, latex };
    enum class CsvDelimiter : unsigned char { comma, semicolon, tab };
    enum class BlobFieldStrategy : unsigned char { base64Encode, sqliteBLobString, skip };

    static constexpr std::array allFormats{FormatSelection::csv, FormatSelection::markdown, FormatSelection::latex};
    static constexpr std::array allDelimiters{CsvDelimiter::comma, CsvDelimiter::semicolon, CsvDelimiter::tab};
    static constexpr std::array allBlobStrategies{BlobFieldStrategy::base64Encode, BlobFieldStrategy::sqliteBLobString,
                                                  BlobFieldStrategy::skip};

    FormatSelection exportFormat = FormatSelection::csv;
    CsvDelimiter csvDelimiter = CsvDelimiter::comma;
    BlobFieldStrategy blobFielStrategy = BlobFieldStrategy::skip;

    // "csv", "markdown", "latex"; ",", ";", one TAB; "base64Encode",
    // "sqliteBLobString", "skip".
    [[nodiscard]] static QString rawValue(FormatSelection format);
    [[nodiscard]] static QString rawValue(CsvDelimiter delimiter);
    [[nodiscard]] static QString rawValue(BlobFieldStrategy strategy);

    // Compact JSON of the three members; "{}" should encoding ever fail.
    [[nodiscard]] QString rawValue() const;
    // All three members present, each a string naming one of its cases;
    // other members are ignored. Nothing for anything else, "{}" and the
    // empty text included.
    [[nodiscard]] static std::optional<ExportOptions> fromRawValue(const QString &rawValue);

    [[nodiscard]] static BlobExportStrategy blobExportStrategy(BlobFieldStrategy strategy);
    [[nodiscard]] CSVExport::Configuration csvConfiguration() const;
    [[nodiscard]] MarkdownExport::Configuration markdownConfiguration() const;
    // A Markdown writer for markdown; a CSV writer for csv and for latex,
    // which has no writer of its own.
    [[nodiscard]] std::unique_ptr<QueryResultExport> makeWriter() const;

    friend bool operator==(const ExportOptions &, const ExportOptions &) = default;
};
