/*
 * Exercises an editor tab as a stored document: encoding to JSON and back, copying and equality,
 * change signals, the short description and the export to a .sql file. Most tests start from one
 * sample tab and alter a single aspect of it. Required keys are strict and throw FileFormatError,
 * while a damaged selection is dropped and the rest of the tab is still read. File tests write
 * into temporary folders that vanish with the test.
 */
#include "project/BinaryPropertyList.h"
#include "project/FileFormatError.h"
#include "project/SelectedRangesArchive.h"
#include "project/SQLEditorContent.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

// Every call draws a new UUID, so two sample tabs never share an id. The text mixes characters of
// one to four UTF-8 bytes, and the last range needs more than 16 bits for its first number and
// more than 32 for its second (4294967296 is 2^32), which exposes narrowing in the archive.
std::shared_ptr<SQLEditorContent> sampleTab()
{
    auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Überblick"));
    tab->setSql(QStringLiteral("SELECT 'żółw', '猫' FROM t; -- 😀"));
    tab->setSelectedRanges({{3, 0}, {10, 5}, {70000, 4294967296ULL}});
    tab->setScrollPercentage(0.3f);
    return tab;
}

// Goes through real JSON bytes, so the reader gets what a parser delivers and not the values
// toJson() left in memory.
QJsonObject roundTripJson(const QJsonObject &object)
{
    return QJsonDocument::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact)).object();
}

} // namespace

TEST(SQLEditorContent, newTabEncodesItsKeysAndAnEmptySelection)
{
    const SQLEditorContent tab(QUuid::createUuid(), QStringLiteral("SQL"));
    const QJsonObject json = tab.toJson();

    // QJsonObject returns its keys sorted. A scroll position that was never set has no key,
    // whereas an empty selection is still written.
    EXPECT_EQ(json.keys(), (QStringList{"id", "label", "selectedRanges", "sql"}));
    EXPECT_EQ(json.value("id").toString(), tab.id().toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(json.value("sql").toString(), QString());
    // The selection travels as Base64 text around a binary property list.
    const QByteArray archive = QByteArray::fromBase64(json.value("selectedRanges").toString().toLatin1());
    EXPECT_TRUE(archive.startsWith("bplist00"));
    EXPECT_EQ(SelectedRangesArchive::unarchive(archive), QList<TextRange>{});
}

TEST(SQLEditorContent, roundTripKeepsTextSelectionAndScrollPosition)
{
    const auto tab = sampleTab();
    const QJsonObject json = roundTripJson(tab->toJson());
    // Widening 0.3f directly to double would give about 0.3000000119, so the encoder has to write
    // the short decimal form for this exact comparison to hold.
    EXPECT_EQ(json.value("scrollPercentage").toDouble(), 0.3);

    const auto read = SQLEditorContent::fromJson(json);
    EXPECT_EQ(*read, *tab);
    // Equality does not look at the selection, so the fields are also compared one by one.
    EXPECT_EQ(read->id(), tab->id());
    EXPECT_EQ(read->sql(), tab->sql());
    EXPECT_EQ(read->selectedRanges(), tab->selectedRanges());
    EXPECT_EQ(read->scrollPercentage(), std::optional<float>(0.3f));
}

TEST(SQLEditorContent, readsAnyCaseOfUuidAndOptionalKeys)
{
    const QUuid id = QUuid::createUuid();
    const auto read = SQLEditorContent::fromJson(
        {{"id", id.toString(QUuid::WithoutBraces).toLower()}, {"label", "x"}, {"sql", "SELECT 1"}});
    EXPECT_EQ(read->id(), id);
    EXPECT_TRUE(read->selectedRanges().isEmpty());
    EXPECT_EQ(read->scrollPercentage(), std::nullopt);

    // The id has braces here, which the reader accepts too. JSON null counts as absent for the two
    // optional keys, and an empty statement is valid.
    const auto withNulls = SQLEditorContent::fromJson(
        {{"id", id.toString()}, {"label", "x"}, {"sql", ""}, {"selectedRanges", QJsonValue::Null}, {"scrollPercentage", QJsonValue::Null}});
    EXPECT_TRUE(withNulls->selectedRanges().isEmpty());
    EXPECT_EQ(withNulls->scrollPercentage(), std::nullopt);
}

TEST(SQLEditorContent, aMissingOrMistypedRequiredKeyFails)
{
    const QJsonObject valid = sampleTab()->toJson();
    // Each row spoils one key of an otherwise valid object, so the exception can only come from
    // that key. Null is an error for a required key, unlike for an optional one.
    const struct {
        const char *key;
        QJsonValue replacement; // undefined removes the key
    } cases[] = {
        {"id", QJsonValue::Undefined}, {"id", "not-a-uuid"}, {"id", 42},
        {"label", QJsonValue::Undefined}, {"label", QJsonValue::Null},
        {"sql", QJsonValue::Undefined}, {"sql", true},
    };
    for (const auto &c : cases) {
        QJsonObject broken = valid;
        if (c.replacement.isUndefined())
            broken.remove(c.key);
        else
            broken.insert(c.key, c.replacement);
        EXPECT_THROW((void)SQLEditorContent::fromJson(broken), FileFormatError) << c.key;
    }
}

TEST(SQLEditorContent, anUnreadableSelectionGivesAnEmptySelectionNotAnError)
{
    // A well-formed keyed archive with the wrong content: the root's UID 1 is an index into
    // $objects and leads to a string, where a list of ranges is expected.
    const QVariantMap otherArchive{{"$archiver", "NSKeyedArchiver"},
                                   {"$top", QVariantMap{{"root", QVariant::fromValue(PlistUid{1})}}},
                                   {"$objects", QVariantList{"$null", "just a string"}}};
    // The values fail at different depths: the Base64 text, the property list, the archive's
    // structure, the type of its root, and an archive cut short. A binary property list ends in a
    // 32-byte trailer, which the first 30 bytes cannot contain.
    const QString values[] = {
        QStringLiteral("***not base64***"),
        QString::fromLatin1(QByteArray("hello, no archive").toBase64()),
        QString::fromLatin1(BinaryPropertyList::write(QVariantList{1, 2}).toBase64()),
        QString::fromLatin1(BinaryPropertyList::write(otherArchive).toBase64()),
        QString::fromLatin1(SelectedRangesArchive::archive({{1, 2}}).left(30).toBase64()),
    };
    const QJsonObject valid = sampleTab()->toJson();
    for (const QString &value : values) {
        QJsonObject json = valid;
        json.insert("selectedRanges", value);
        std::shared_ptr<SQLEditorContent> read;
        ASSERT_NO_THROW(read = SQLEditorContent::fromJson(json)) << value.toStdString();
        EXPECT_TRUE(read->selectedRanges().isEmpty());
        // The damage costs the selection alone; the text must come through unharmed.
        EXPECT_EQ(read->sql(), sampleTab()->sql());
    }
    QJsonObject numeric = valid;
    numeric.insert("selectedRanges", 12);
    EXPECT_TRUE(SQLEditorContent::fromJson(numeric)->selectedRanges().isEmpty());
}

TEST(SQLEditorContent, copyEqualsUntilTheTextChanges)
{
    const auto tab = sampleTab();
    const auto copy = tab->copy();
    EXPECT_NE(copy.get(), tab.get());
    EXPECT_EQ(*copy, *tab);
    EXPECT_EQ(copy->id(), tab->id());
    EXPECT_EQ(copy->selectedRanges(), tab->selectedRanges());
    EXPECT_EQ(copy->scrollPercentage(), tab->scrollPercentage());

    // A changed selection leaves the two tabs equal, and the original keeps its three ranges, so
    // the copy shares no selection with it.
    copy->setSelectedRanges({{0, 1}});
    EXPECT_EQ(*copy, *tab);
    EXPECT_EQ(tab->selectedRanges().size(), 3);
    copy->setSql(QStringLiteral("SELECT 2"));
    EXPECT_FALSE(*copy == *tab);
}

TEST(SQLEditorContent, onlyLabelAndTextAnnounceChanges)
{
    SQLEditorContent tab(QUuid::createUuid(), QStringLiteral("SQL"));
    QSignalSpy label(&tab, &SQLEditorContent::labelChanged);
    QSignalSpy sql(&tab, &SQLEditorContent::sqlChanged);
    tab.setSelectedRanges({{1, 1}});
    tab.setScrollPercentage(0.5f);
    // The counts are added up, so zero means that neither signal was sent.
    EXPECT_EQ(label.count() + sql.count(), 0);
    tab.setLabel(QStringLiteral("Report"));
    tab.setSql(QStringLiteral("SELECT 1"));
    EXPECT_EQ(label.count(), 1);
    EXPECT_EQ(sql.count(), 1);
}

TEST(SQLEditorContent, descriptionShowsTheFirstTwentyCharacters)
{
    const QUuid id = QUuid::createUuid();
    SQLEditorContent tab(id, QStringLiteral("Tab"));
    // The limit counts user-perceived characters: 14 up to the space after FROM, 2 elephants and "
    // WHE" make 20. Each elephant takes two UTF-16 units, so a cut after 20 units would already
    // end at " W".
    tab.setSql(QStringLiteral("SELECT * FROM 🐘🐘 WHERE x=")); // 25 user-perceived characters
    tab.setSelectedRanges({{2, 3}});
    const QString description = tab.description();
    EXPECT_TRUE(description.startsWith(id.toString(QUuid::WithoutBraces).toUpper() + ": Tab -> SELECT * FROM 🐘🐘 WHE ["))
        << description.toStdString();
    EXPECT_TRUE(description.endsWith("]"));

    // A text below the limit appears whole, with no padding or ellipsis before the bracket.
    tab.setSql(QStringLiteral("short"));
    EXPECT_TRUE(tab.description().contains(" -> short ["));
}

TEST(SQLEditorContent, writeTemporaryFileWritesAndReplacesLabelDotSql)
{
    QTemporaryDir folder;
    SQLEditorContent tab(QUuid::createUuid(), QStringLiteral("Report"));
    tab.setSql(QStringLiteral("SELECT 'first'"));
    const QUrl first = tab.writeTemporaryFile(folder.path());
    EXPECT_EQ(first, QUrl::fromLocalFile(folder.filePath("Report.sql")));

    // The second write goes to the same label, so it must replace the file and return the same
    // URL, not add a numbered sibling. The umlaut shows that the file is UTF-8.
    tab.setSql(QStringLiteral("SELECT 'zweite Ä'"));
    const QUrl second = tab.writeTemporaryFile(folder.path());
    EXPECT_EQ(second, first);
    QFile file(second.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), tab.sql());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Report.sql"});
}

TEST(SQLEditorContent, writeTemporaryFileStaysInsideItsFolder)
{
    QTemporaryDir outer;
    const QString inner = outer.filePath("inner");
    ASSERT_TRUE(QDir().mkpath(inner));
    // Slashes and backslashes both separate parts on every platform. Parts that are empty or ".."
    // disappear and the remaining ones are joined by a hyphen, so "a/../b" becomes "a-b". If
    // nothing remains, the file is called SQL.sql.
    const struct {
        QString label;
        QString fileName;
    } cases[] = {
        {QStringLiteral("../../x"), QStringLiteral("x.sql")},
        {QStringLiteral("folder/"), QStringLiteral("folder.sql")},
        {QStringLiteral(".."), QStringLiteral("SQL.sql")},
        {QStringLiteral("/"), QStringLiteral("SQL.sql")},
        {QStringLiteral("a/../b"), QStringLiteral("a-b.sql")},
        {QStringLiteral("x\\..\\y"), QStringLiteral("x-y.sql")},
    };
    for (const auto &c : cases) {
        SQLEditorContent tab(QUuid::createUuid(), c.label);
        const QUrl url = tab.writeTemporaryFile(inner);
        // Compares the folder itself, so a file in a subfolder of inner would fail as well.
        EXPECT_EQ(QFileInfo(url.toLocalFile()).absolutePath(), QFileInfo(inner).absoluteFilePath()) << c.label.toStdString();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).fileName(), c.fileName) << c.label.toStdString();
    }
    // A label that climbed one level would have left its file here.
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::Files), QStringList{});
}

TEST(SQLEditorContent, aFailedTemporaryWriteIsReported)
{
    QTemporaryDir folder;
    SQLEditorContent tab(QUuid::createUuid(), QStringLiteral("Report"));
    // Missing folders are not created on the way; the write fails and the caller gets an exception
    // in place of a URL.
    EXPECT_THROW((void)tab.writeTemporaryFile(folder.filePath("missing/folder")), FileFormatError);
}
