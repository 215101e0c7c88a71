/*
 * Checks the rules that decide whether the database form may be submitted, without any widgets. A
 * model takes a name and an optional file, and formIsValid combines them according to its mode:
 * adding needs both, editing looks at the name alone. Small files written to a temporary folder
 * stand for the kinds of file a user might choose. The last test covers how the two inputs affect
 * each other, where the order of the setter calls changes the outcome.
 */
#include "schema/DatabaseFormViewModel.h"

#include "common/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class DatabaseFormViewModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("DatabaseFormViewModelTest"); }

    QUrl write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile is closed as it goes out of scope, so the bytes are on disk by the time the
        // caller uses the URL.
        return QUrl::fromLocalFile(file.fileName());
    }
    // The length is given because the text contains a zero byte. The 16 bytes of the SQLite
    // header, counting that zero, and the 4 of "rest" make 20; without the length the array would
    // end after 15.
    QUrl sqliteFile(const QString &name) { return write(name, QByteArray("SQLite format 3\0rest", 20)); }

    QTemporaryDir folder;
};

TEST_F(DatabaseFormViewModelTest, aNewModelStartsEmptyWithTheDefaultSettings)
{
    for (const DatabaseFormMode mode : {DatabaseFormMode::add, DatabaseFormMode::edit}) {
        const DatabaseFormViewModel model(mode);
        EXPECT_EQ(model.name(), QString());
        EXPECT_EQ(model.selectedFile(), std::nullopt);
        // The name is still empty, and that alone makes the form invalid in both modes.
        EXPECT_FALSE(model.formIsValid());
        EXPECT_EQ(model.databaseConfig().journalMode, DatabaseSettingJournalMode::dontChange);
        const ConnectionConfiguration &config = model.connectionConfig();
        EXPECT_FALSE(config.connectionIsReadOnly);
        EXPECT_TRUE(config.enableForeignKeys);
        EXPECT_FALSE(config.trustedSchema);
        EXPECT_TRUE(config.gatherStatistics);
        EXPECT_EQ(config.analysisLimit, 1000);
        EXPECT_TRUE(config.enableDefensiveMode);
    }
}

TEST_F(DatabaseFormViewModelTest, aNameNeedsThreeCharactersBetweenItsBlanks)
{
    // Length is counted in characters as a reader sees them, after trimming. " ab \n" leaves two
    // and fails, while the blank inside "a b" counts and makes three. The three emoji take six
    // UTF-16 units but count as three, and the accented pair takes four units but counts as two,
    // so QString::size would judge the last case wrongly.
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral("ab"), false},
        {QStringLiteral(" ab \n"), false},
        {QStringLiteral("abc"), true},
        {QStringLiteral("a b"), true},
        {QStringLiteral("\U0001F600\U0001F600\U0001F600"), true},
        {QStringLiteral("e\u0301e\u0301"), false}, // two accented letters, four code points
    };
    for (const auto &entry : cases) {
        DatabaseFormViewModel model(DatabaseFormMode::edit);
        model.setSelectedFile(std::nullopt);
        model.setName(entry.name);
        EXPECT_EQ(model.formIsValid(), entry.valid) << entry.name.toStdString();
        // The text comes back exactly as it was set, even when it is not valid; trimming affects
        // only the check.
        EXPECT_EQ(model.name(), entry.name);
    }
}

TEST_F(DatabaseFormViewModelTest, theAddFormNeedsAnEmptyFileOrASQLiteDatabase)
{
    // A directory with a database-like name, to show that the path's ending does not make it
    // acceptable.
    QDir(folder.path()).mkdir(QStringLiteral("folder.db"));
    // SQLite treats an empty file as a new database, which is why zero bytes are accepted while a
    // text file is not.
    const struct {
        const char *what;
        std::optional<QUrl> file;
        bool valid;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"empty file", write(QStringLiteral("empty.db"), {}), true},
        {"database", sqliteFile(QStringLiteral("real.db")), true},
        {"text file", write(QStringLiteral("notes.txt"), "some notes, not a database"), false},
        {"folder", QUrl::fromLocalFile(folder.filePath(QStringLiteral("folder.db"))), false},
        {"missing file", QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.db"))), false},
        {"not a file URL", QUrl(QStringLiteral("https://example.com/real.db")), false},
    };
    for (const auto &entry : cases) {
        DatabaseFormViewModel model(DatabaseFormMode::add);
        // A name that is valid in every case, so the file alone decides the result.
        model.setName(QStringLiteral("my database"));
        model.setSelectedFile(entry.file);
        EXPECT_EQ(model.formIsValid(), entry.valid) << entry.what;
        EXPECT_EQ(DatabaseFormViewModel::fileIsValid(entry.file), entry.valid) << entry.what;
    }
    EXPECT_EQ(DatabaseFormViewModel::notASQLiteFileMessage(QUrl::fromLocalFile(folder.filePath("notes.txt"))),
              QStringLiteral("File notes.txt does not appear to be a SQLite database file"));

    // In edit mode the file plays no part.
    DatabaseFormViewModel edit(DatabaseFormMode::edit);
    // This file was never created, and in add mode the same URL was rejected above.
    edit.setSelectedFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.db"))));
    edit.setName(QStringLiteral("abc"));
    EXPECT_TRUE(edit.formIsValid());
}

TEST_F(DatabaseFormViewModelTest, aFileNamesAnUnnamedConnectionOnly)
{
    const QUrl file = sqliteFile(QStringLiteral("x.db"));
    DatabaseFormViewModel unnamed(DatabaseFormMode::add);
    unnamed.setSelectedFile(file);
    // The file name is taken over with its extension, and its four characters are enough to make
    // the form valid.
    EXPECT_EQ(unnamed.name(), QStringLiteral("x.db"));
    EXPECT_TRUE(unnamed.formIsValid());
    // Clearing the file does not take back the name it supplied, but the add form becomes invalid
    // again.
    unnamed.setSelectedFile(std::nullopt);
    EXPECT_EQ(unnamed.name(), QStringLiteral("x.db"));
    EXPECT_FALSE(unnamed.formIsValid());

    DatabaseFormViewModel blank(DatabaseFormMode::add);
    // One blank already counts as a name, so choosing a file does not replace it, and the form
    // stays invalid although the file is good.
    blank.setName(QStringLiteral(" "));
    blank.setSelectedFile(file);
    EXPECT_EQ(blank.name(), QStringLiteral(" "));
    EXPECT_FALSE(blank.formIsValid());

    // The file is tested when it is chosen, not again when the name changes.
    DatabaseFormViewModel named(DatabaseFormMode::add);
    named.setSelectedFile(file);
    // With the file gone, a fresh test in setName would fail, so a form that is still valid proves
    // the earlier result was kept.
    QFile::remove(file.toLocalFile());
    named.setName(QStringLiteral("renamed"));
    EXPECT_TRUE(named.formIsValid());
}

} // namespace
