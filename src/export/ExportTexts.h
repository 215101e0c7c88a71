#pragma once

#include <QString>

#include <cstdint>

// The texts of the export panel, its progress sheet and the export's
// messages.
namespace ExportTexts {

inline const QString exportedToFile = QStringLiteral("Result exported to file: ");
inline const QString copiedToClipboard = QStringLiteral("Result copied to clipboard");
inline const QString exportFailed = QStringLiteral("Error exporting results: ");
inline const QString exportCancelled = QStringLiteral("Export cancelled");

inline const QString saveAs = QStringLiteral("Save as: ");
inline const QString csv = QStringLiteral("CSV");
inline const QString commaDelimiter = QStringLiteral("Use , as the field delimiter");
inline const QString semicolonDelimiter = QStringLiteral("Use ; as the field delimiter");
inline const QString tabDelimiter = QStringLiteral("Use a tab as the field delimiter");
inline const QString markdown = QStringLiteral("Markdown Table (GitHub Flavored Markdown)");
// "How to handle `BLOB`s:", the word BLOB in code style.
inline const QString blobHandlingRichText = QStringLiteral("How to handle <code>BLOB</code>s:");
inline const QString skipBlobs = QStringLiteral("Skip BLOB content ");
inline const QString base64Blobs = QStringLiteral("Base64 encode binary content");
inline const QString literalBlobs = QStringLiteral("Use SQLite BLOB literal ");
inline const QString exportToFile = QStringLiteral("Export to File\u2026");
inline const QString copyToClipboard = QStringLiteral("Copy to Clipboard\u2026");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString savePrompt = QStringLiteral("Export result to file");

// "Export 1 Row", "Export 0 Rows", "Export 2 Rows".
[[nodiscard]] QString exportTitle(std::int64_t rowCount);
// "Result set size: " and the size as a file byte count.
[[nodiscard]] QString resultSetSize(std::int64_t bytes);

} // namespace ExportTexts
