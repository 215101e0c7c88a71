/*
 * Pins down the JSON form of the stored records: identifiers, connection and database settings,
 * enumerations and the database context that combines them. Most tests encode a value and compare
 * it with literal JSON, then decode JSON and check the fields. Decoding yields an empty result for
 * input it can't accept, so the refusals are tested as false values and not as exceptions.
 */
#include "database_service/ConnectionConfiguration.h"
#include "database_service/DatabaseConfiguration.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseID.h"
#include "database_service/ExecuteMode.h"
#include "database_service/FileMode.h"

#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
// Comparing parsed objects ignores key order and white space. Malformed text becomes an empty
// object, so a typing error in a literal looks like missing keys.
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(RecordsJsonTest, DatabaseIdUsesUpperCaseUuidText)
{
    // The input is lower case on purpose, to show that the output is converted.
    const DatabaseID id(QUuid::fromString(QStringLiteral("6f1c3a2e-0b4d-4e5f-9a8b-7c6d5e4f3a2b")));
    EXPECT_EQ(id.uuidString(), QStringLiteral("6F1C3A2E-0B4D-4E5F-9A8B-7C6D5E4F3A2B"));
    EXPECT_EQ(id.toJson(), parse(R"({"id":"6F1C3A2E-0B4D-4E5F-9A8B-7C6D5E4F3A2B"})"));
    EXPECT_EQ(DatabaseID::fromJson(id.toJson()), id);
    EXPECT_FALSE(DatabaseID::fromJson(parse(R"({"id":"not a uuid"})")));
    EXPECT_FALSE(DatabaseID::fromJson(parse(R"({})")));
    EXPECT_NE(DatabaseID::create(), DatabaseID::create());
}

TEST(RecordsJsonTest, ConnectionConfigurationDefaultsAndMissingKeys)
{
    const ConnectionConfiguration fresh;
    EXPECT_EQ(fresh.toJson(), parse(R"({"connectionIsReadOnly":false,"enableForeignKeys":true,"trustedSchema":false,
        "gatherStatistics":true,"analysisLimit":1000,"enableDefensiveMode":true})"));

    // This text lacks trustedSchema and enableDefensiveMode, which must take their defaults, false
    // and true. The values given are mostly the opposite of the defaults, so a field that was not
    // read would show.
    const auto old = ConnectionConfiguration::fromJson(
        parse(R"({"connectionIsReadOnly":true,"enableForeignKeys":false,"gatherStatistics":false,"analysisLimit":50})"));
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->connectionIsReadOnly);
    EXPECT_FALSE(old->enableForeignKeys);
    EXPECT_FALSE(old->trustedSchema);
    EXPECT_FALSE(old->gatherStatistics);
    EXPECT_EQ(old->analysisLimit, 50);
    EXPECT_TRUE(old->enableDefensiveMode);

    // The three texts lack a required key, give the number 1 where a boolean belongs, and give a
    // fractional analysisLimit. Values of the wrong type are refused, not converted.
    for (const char *broken : {R"({"enableForeignKeys":true,"gatherStatistics":true,"analysisLimit":1})",
                               R"({"connectionIsReadOnly":1,"enableForeignKeys":true,"gatherStatistics":true,"analysisLimit":1})",
                               R"({"connectionIsReadOnly":false,"enableForeignKeys":true,"gatherStatistics":true,"analysisLimit":1.5})"}) {
        EXPECT_FALSE(ConnectionConfiguration::fromJson(parse(broken))) << broken;
    }
}

TEST(RecordsJsonTest, EnumerationsUseTheirStoredValues)
{
    EXPECT_EQ(DatabaseConfiguration::defaultConfiguration().toJson(), parse(R"({"journalMode":"dontChange"})"));
    const auto wal = DatabaseConfiguration::fromJson(parse(R"({"journalMode":"wal"})"));
    ASSERT_TRUE(wal);
    EXPECT_EQ(wal->journalMode, DatabaseSettingJournalMode::wal);
    EXPECT_EQ(journalModeToJson(DatabaseSettingJournalMode::delete_), QJsonValue(QStringLiteral("delete")));
    // The text has to match a stored name as a whole, so SQL appended to a mode makes decoding
    // fail.
    EXPECT_FALSE(DatabaseConfiguration::fromJson(parse(R"({"journalMode":"WAL; DROP TABLE x"})")));

    EXPECT_EQ(fileModeFromJson(QStringLiteral("sandboxDocument")), FileMode::sandboxDocument);
    EXPECT_FALSE(fileModeFromJson(QStringLiteral("other")));
    EXPECT_EQ(executeModeFromJson(1), ExecuteMode::ignoreErrors);
    EXPECT_EQ(executeModeToJson(ExecuteMode::stopOnFirstError), QJsonValue(0));
    // Stored execute modes are the numbers 0 and 1; a number outside them gives no mode.
    EXPECT_FALSE(executeModeFromJson(2));
}

TEST(RecordsJsonTest, DatabaseContextRoundTripsAndResolvesItsFile)
{
    const DatabaseID id = DatabaseID::create();
    const DatabaseContext context(QUrl::fromLocalFile(QStringLiteral("/data/my db.sqlite")), QStringLiteral("Mine"), id,
                                  ConnectionConfiguration{}, DatabaseConfiguration{}, FileMode::requiresSecurityScope);
    EXPECT_FALSE(context.bookmarkData());
    const QJsonObject json = context.toJson();
    // QJsonObject returns its keys sorted. Without a bookmark the bookmarkData key is left out
    // altogether instead of being written as null.
    EXPECT_EQ(json.keys(), QStringList({"connectionConfig", "databaseConfig", "filepath", "id", "mode", "name"}));
    EXPECT_EQ(json.value(QStringLiteral("filepath")).toString(), QStringLiteral("file:///data/my%20db.sqlite"));
    EXPECT_EQ(context.fileURL(), QUrl::fromLocalFile(QStringLiteral("/data/my db.sqlite")));

    QJsonObject withBookmark = json;
    withBookmark.insert(QStringLiteral("bookmarkData"), QStringLiteral("AAEC"));
    withBookmark.insert(QStringLiteral("mode"), QStringLiteral("sandboxDocument"));
    const auto decoded = DatabaseContext::fromJson(withBookmark);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->id(), id);
    EXPECT_EQ(decoded->name(), QStringLiteral("Mine"));
    // The bookmark is stored as base64. The explicit length is needed because the first byte is
    // zero, where a plain C string would end.
    EXPECT_EQ(decoded->bookmarkData(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(decoded->toJson(), withBookmark);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // In sandboxDocument mode only the file name survives: /data is dropped and "my db.sqlite" is
    // looked up in the current Documents directory.
    EXPECT_EQ(decoded->resolvedURL(), QUrl::fromLocalFile(QDir(documents).filePath(QStringLiteral("my db.sqlite"))));

    QJsonObject missingId = json;
    missingId.remove(QStringLiteral("id"));
    EXPECT_FALSE(DatabaseContext::fromJson(missingId));
}
} // namespace
