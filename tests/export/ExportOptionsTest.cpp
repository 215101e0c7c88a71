/*
 * Checks how the export options are stored as text and turned into a writer. rawValue encodes the
 * three choices as one JSON object and fromRawValue reads it back, giving no value when a member
 * is absent or not recognized. makeWriter then maps the choices onto the configuration of a CSV or
 * Markdown exporter. The member names and values are a storage format: changing a spelling makes
 * options that were stored before unreadable.
 */
#include "export/ExportOptions.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Format = ExportOptions::FormatSelection;
using Delimiter = ExportOptions::CsvDelimiter;
using Strategy = ExportOptions::BlobFieldStrategy;

TEST(ExportOptionsTest, theDefaultsEncodeAsTheThreeMembers)
{
    const QString raw = ExportOptions().rawValue();
    // The stored text stays on one line.
    EXPECT_FALSE(raw.contains(u'\n'));
    const QJsonObject object = QJsonDocument::fromJson(raw.toUtf8()).object();
    // Compared as parsed objects, so the order of the members does not matter. The key
    // "blobFielStrategy" is meant literally; the spelling "blobFieldStrategy" is refused in the
    // fallback test below.
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("exportFormat"), QStringLiteral("csv")},
                                   {QStringLiteral("csvDelimiter"), QStringLiteral(",")},
                                   {QStringLiteral("blobFielStrategy"), QStringLiteral("skip")}}));
    EXPECT_EQ(ExportOptions::fromRawValue(raw), ExportOptions());
}

// Walks every combination from the three lists of choices, so a new choice added to a list is
// covered without a change here.
TEST(ExportOptionsTest, everyChoiceReadsBackUnchanged)
{
    for (const Format format : ExportOptions::allFormats) {
        for (const Delimiter delimiter : ExportOptions::allDelimiters) {
            for (const Strategy strategy : ExportOptions::allBlobStrategies) {
                const ExportOptions options{format, delimiter, strategy};
                EXPECT_EQ(ExportOptions::fromRawValue(options.rawValue()), options) << options.rawValue().toStdString();
            }
        }
    }
    const QString tab = ExportOptions{Format::csv, Delimiter::tab, Strategy::skip}.rawValue();
    // The tab delimiter has to appear as the JSON escape \t within quotes, not as a raw tab
    // character.
    EXPECT_TRUE(tab.contains(QStringLiteral("\"\\t\""))) << tab.toStdString();
}

TEST(ExportOptionsTest, anythingElseFallsBackToNothing)
{
    // The later entries each differ from a readable text in one point: a key or value spelled
    // differently, another letter case, an unknown delimiter, a number in place of a string, or an
    // absent member. One such point rejects the whole text; there is no partial result.
    const char *const broken[] = {
        "",
        "{}",
        "not json",
        R"(["csv", ",", "skip"])",
        R"({"exportFormat":"csv","csvDelimiter":",","blobFieldStrategy":"skip"})",
        R"({"exportFormat":"csv","csvDelimiter":",","blobFielStrategy":"sqliteBlobString"})",
        R"({"exportFormat":"CSV","csvDelimiter":",","blobFielStrategy":"skip"})",
        R"({"exportFormat":"csv","csvDelimiter":"|","blobFielStrategy":"skip"})",
        R"({"exportFormat":"csv","csvDelimiter":44,"blobFielStrategy":"skip"})",
        R"({"exportFormat":"csv","blobFielStrategy":"skip"})",
    };
    for (const char *raw : broken)
        EXPECT_EQ(ExportOptions::fromRawValue(QString::fromUtf8(raw)), std::nullopt) << raw;
    // An unknown extra member is ignored. In the raw string, \t is two characters that the JSON
    // parser turns into a tab.
    EXPECT_EQ(ExportOptions::fromRawValue(QString::fromUtf8(
                  R"({"exportFormat":"latex","csvDelimiter":"\t","blobFielStrategy":"sqliteBLobString","extra":1})")),
              (ExportOptions{Format::latex, Delimiter::tab, Strategy::sqliteBLobString}));
}

TEST(ExportOptionsTest, configuresTheWriterOfTheFormat)
{
    const ExportOptions options{Format::markdown, Delimiter::semicolon, Strategy::base64Encode};
    const auto markdown = options.makeWriter();
    // Stops here on a wrong type; the reference casts below would throw std::bad_cast instead.
    ASSERT_NE(dynamic_cast<MarkdownExport *>(markdown.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MarkdownExport &>(*markdown).config().blobHandling, BlobExportStrategy::base64);
    EXPECT_FALSE(dynamic_cast<MarkdownExport &>(*markdown).config().skipHeader);

    // Each row pairs a stored delimiter and strategy with the writer's own values. They are
    // separate enums, so the mapping between them has to be checked value by value.
    const std::tuple<Delimiter, Strategy, CSVExport::FieldDelimiter, BlobExportStrategy> cases[] = {
        {Delimiter::comma, Strategy::skip, CSVExport::FieldDelimiter::comma, BlobExportStrategy::skip},
        {Delimiter::semicolon, Strategy::base64Encode, CSVExport::FieldDelimiter::semicolon, BlobExportStrategy::base64},
        {Delimiter::tab, Strategy::sqliteBLobString, CSVExport::FieldDelimiter::tab, BlobExportStrategy::sqliteLiteral},
    };
    // Both formats are expected to give a CSVExport with the chosen delimiter and strategy.
    for (const Format format : {Format::csv, Format::latex}) {
        for (const auto &[delimiter, strategy, fieldDelimiter, blobs] : cases) {
            const auto writer = ExportOptions{format, delimiter, strategy}.makeWriter();
            const auto *csv = dynamic_cast<CSVExport *>(writer.get());
            ASSERT_NE(csv, nullptr);
            EXPECT_EQ(csv->config().fieldDelimiter, fieldDelimiter);
            EXPECT_EQ(csv->config().blobHandling, blobs);
            EXPECT_FALSE(csv->config().skipHeader);
        }
    }
}

TEST(ExportOptionsTest, fieldDelimitersReadOnlyTheirThreeTexts)
{
    EXPECT_EQ(CSVExport::fieldDelimiter(u","), CSVExport::FieldDelimiter::comma);
    EXPECT_EQ(CSVExport::fieldDelimiter(u";"), CSVExport::FieldDelimiter::semicolon);
    EXPECT_EQ(CSVExport::fieldDelimiter(u"\t"), CSVExport::FieldDelimiter::tab);
    // The whole text has to match: a doubled comma, a space or the word for a delimiter gives no
    // value.
    for (const char16_t *other : {u"", u" ", u",,", u"|", u"comma"})
        EXPECT_EQ(CSVExport::fieldDelimiter(other), std::nullopt);
}

} // namespace
