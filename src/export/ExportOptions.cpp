/*
 * Turns the export choices into JSON text and back, and into the writer that carries them out.
 * Saving and loading share the rawValue strings: a stored text is decoded by looking for the case
 * whose rawValue equals it, so changing one of these strings makes options stored with it
 * unreadable. makeWriter selects the writer and hands it a configuration in which the user's
 * choices replace the writer's own settings.
 */
#include "ExportOptions.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString formatKey = QStringLiteral("exportFormat");
const QString delimiterKey = QStringLiteral("csvDelimiter");
const QString blobKey = QStringLiteral("blobFielStrategy");

// The case of `cases` whose raw value `member` holds, when it is a string.
template<typename Cases>
std::optional<typename Cases::value_type> decodeMember(const QJsonObject &object, const QString &key,
                                                       const Cases &cases)
{
    // A missing key gives an undefined value, which the string test turns away just like a number
    // or null.
    const QJsonValue member = object.value(key);
    if (!member.isString())
        return std::nullopt;
    const QString text = member.toString();
    // The comparison is exact: "csv" finds its case, "CSV" finds nothing.
    for (const auto value : cases) {
        if (ExportOptions::rawValue(value) == text)
            return value;
    }
    return std::nullopt;
}

} // namespace

QString ExportOptions::rawValue(FormatSelection format)
{
    switch (format) {
    case FormatSelection::csv:
        return QStringLiteral("csv");
    case FormatSelection::markdown:
        return QStringLiteral("markdown");
    case FormatSelection::latex:
        return QStringLiteral("latex");
    }
    return {};
}

QString ExportOptions::rawValue(CsvDelimiter delimiter)
{
    switch (delimiter) {
    case CsvDelimiter::comma:
        return QStringLiteral(",");
    case CsvDelimiter::semicolon:
        return QStringLiteral(";");
    case CsvDelimiter::tab:
        return QStringLiteral("\t");
    }
    return {};
}

QString ExportOptions::rawValue(BlobFieldStrategy strategy)
{
    switch (strategy) {
    case BlobFieldStrategy::base64Encode:
        return QStringLiteral("base64Encode");
    case BlobFieldStrategy::sqliteBLobString:
        return QStringLiteral("sqliteBLobString");
    case BlobFieldStrategy::skip:
        return QStringLiteral("skip");
    }
    return {};
}

QString ExportOptions::rawValue() const
{
    // QJsonObject keeps its keys sorted, so the order here does not show in the text: the defaults
    // give {"blobFielStrategy":"skip","csvDelimiter":",","exportFormat":"csv"}.
    const QJsonObject object{
        {formatKey, rawValue(exportFormat)},
        {delimiterKey, rawValue(csvDelimiter)},
        {blobKey, rawValue(blobFielStrategy)},
    };
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return json.isEmpty() ? QStringLiteral("{}") : QString::fromUtf8(json);
}

std::optional<ExportOptions> ExportOptions::fromRawValue(const QString &rawValue)
{
    const QJsonDocument document = QJsonDocument::fromJson(rawValue.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto format = decodeMember(object, formatKey, allFormats);
    const auto delimiter = decodeMember(object, delimiterKey, allDelimiters);
    const auto strategy = decodeMember(object, blobKey, allBlobStrategies);
    // One unreadable member discards the other two as well: {"exportFormat":"markdown"} alone does
    // not keep markdown.
    if (!format || !delimiter || !strategy)
        return std::nullopt;
    // Filled by position, so the order must follow the declaration of the fields.
    return ExportOptions{*format, *delimiter, *strategy};
}

BlobExportStrategy ExportOptions::blobExportStrategy(BlobFieldStrategy strategy)
{
    switch (strategy) {
    case BlobFieldStrategy::base64Encode:
        return BlobExportStrategy::base64;
    case BlobFieldStrategy::sqliteBLobString:
        return BlobExportStrategy::sqliteLiteral;
    case BlobFieldStrategy::skip:
        return BlobExportStrategy::skip;
    }
    // Reached by a value outside the enumerators, which is treated as skip.
    return BlobExportStrategy::skip;
}

CSVExport::Configuration ExportOptions::csvConfiguration() const
{
    // The lambda changes two fields of the writer's configuration and leaves the others as they
    // are. Returning by value copies the result before the temporary writer is gone.
    return CSVExport([this](CSVExport::Configuration &config) {
               // A delimiter that the writer does not recognise leaves its own in force.
               config.fieldDelimiter = CSVExport::fieldDelimiter(rawValue(csvDelimiter)).value_or(config.fieldDelimiter);
               config.blobHandling = blobExportStrategy(blobFielStrategy);
           })
        .config();
}

MarkdownExport::Configuration ExportOptions::markdownConfiguration() const
{
    return MarkdownExport([this](MarkdownExport::Configuration &config) {
               config.blobHandling = blobExportStrategy(blobFielStrategy);
           })
        .config();
}

std::unique_ptr<QueryResultExport> ExportOptions::makeWriter() const
{
    if (exportFormat == FormatSelection::markdown) {
        const auto config = markdownConfiguration();
        // Replaces the whole configuration. The lambda refers to the local config, so it has to
        // run before this function returns.
        return std::make_unique<MarkdownExport>([&](MarkdownExport::Configuration &c) { c = config; });
    }
    const auto config = csvConfiguration();
    return std::make_unique<CSVExport>([&](CSVExport::Configuration &c) { c = config; });
}
