// Imports of what the sqlite3 shell writes and reads. These tests run the
// sqlite3 shell (Debian's package "sqlite3", installed by tools/install-deps)
// to dump the fixtures and to import the same scripts for comparison.
#include "database_service/ExecuteResult.h"
#include "support/ServiceFixture.h"
#include "support/TestDatabaseFile.h"

#include <QFile>
#include <QProcess>

#include <string>

namespace {

// A small shop in the shape of the sample databases people import
// (Chinook, Northwind, Sakila): foreign keys, AUTOINCREMENT, a table
// without rowid, indexes, a view, a trigger with statements in its body,
// and values of every kind, quotes, line breaks and BLOBs among them.
const QString shopSchema = QStringLiteral(R"sql(
CREATE TABLE artist(artist_id INTEGER PRIMARY KEY AUTOINCREMENT, name NVARCHAR(120) NOT NULL);
CREATE TABLE album(album_id INTEGER PRIMARY KEY, title TEXT NOT NULL,
    artist_id INTEGER NOT NULL REFERENCES artist(artist_id) ON DELETE CASCADE);
CREATE INDEX album_artist ON album(artist_id);
CREATE TABLE track(track_id INTEGER PRIMARY KEY, album_id INTEGER REFERENCES album(album_id),
    name TEXT, milliseconds INTEGER, unit_price NUMERIC(10,2), cover BLOB, rating REAL);
CREATE UNIQUE INDEX track_name ON track(album_id, name);
CREATE TABLE "order details"("order id" INTEGER, "product id" INTEGER, quantity INTEGER DEFAULT 1,
    PRIMARY KEY("order id", "product id")) WITHOUT ROWID;
CREATE TABLE last_update(tbl TEXT PRIMARY KEY, at TEXT);
CREATE VIEW album_tracks AS SELECT a.title, count(t.track_id) AS tracks
    FROM album a LEFT JOIN track t ON t.album_id = a.album_id GROUP BY a.album_id;
CREATE TRIGGER track_touched AFTER UPDATE ON track BEGIN
    INSERT OR REPLACE INTO last_update VALUES ('track', '2006-02-15 05:05:03');
    UPDATE album SET title = title WHERE album_id = new.album_id;
END;
INSERT INTO artist(name) VALUES ('AC/DC'), ('Antônio Carlos Jobim'), ('O''Brien "Quoted"');
INSERT INTO album VALUES (1, 'For Those About To Rock', 1), (2, 'Wave', 2), (3, 'Line
break and	tab', 3);
INSERT INTO track VALUES (1, 1, 'Put The Finger On You', 205662, 0.99, x'89504e470d0a1a0a00ff', 4.5),
    (2, 2, 'Águas de Março', 343719, 1.99, NULL, -0.125),
    (3, 3, 'carriage' || char(13) || 'return', 9223372036854775807, NULL, x'', 1e300),
    (4, 1, NULL, -9223372036854775808, 0, zeroblob(40), NULL);
INSERT INTO "order details" VALUES (10248, 11, 12), (10248, 42, 10), (10249, 14, 9);
DELETE FROM artist WHERE name = 'nobody';
UPDATE track SET rating = 5 WHERE track_id = 1;
)sql");

class DumpImportTest : public ServiceFixture {
protected:
    // What the shell prints for `command` on the file at `path`, with
    // `input` on its standard input when given.
    static QByteArray shell(const QString &path, const QString &command, const QString &input = {})
    {
        QProcess process;
        if (!input.isEmpty())
            process.setStandardInputFile(input);
        process.start(QStringLiteral("sqlite3"), command.isEmpty() ? QStringList{path} : QStringList{path, command});
        EXPECT_TRUE(process.waitForStarted()) << "the sqlite3 shell is missing; tools/install-deps installs it";
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    // A new, empty database file in the test's folder.
    QString emptyFile(const QString &name) const
    {
        QFile file(pathInFolder(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    // Imports `script` into the file at `path` through a service, as the
    // import sheet does.
    void import(const QString &path, const QByteArray &script)
    {
        const auto service = openService({}, path);
        const auto operation =
            await(service->executeInTransaction(std::make_shared<const std::string>(script.toStdString())));
        ASSERT_EQ(operation->results().size(), 1u);
        const auto &error = operation->results().at(0)->error();
        EXPECT_FALSE(error) << error->localizedDescription().toStdString();
        service->close();
    }
};

TEST_F(DumpImportTest, ADumpImportsIntoAnEmptyFileAndDumpsTheSame)
{
    const QString original = pathInFolder(QStringLiteral("shop.sqlite"));
    runSqlScript(original, shopSchema);
    const QByteArray dump = shell(original, QStringLiteral(".dump"));
    ASSERT_TRUE(dump.contains("BEGIN TRANSACTION;") && dump.contains("sqlite_sequence"));

    const QString copy = emptyFile(QStringLiteral("copy.sqlite"));
    import(copy, dump);
    EXPECT_EQ(shell(copy, QStringLiteral(".dump")).toStdString(), dump.toStdString());
}

// A script in the shape of the stock Northwind one: foreign keys off, no
// transaction of its own, rows before the rows they refer to. The service's
// connection has foreign keys on; the result equals what the shell makes of
// the same file.
TEST_F(DumpImportTest, AScriptWithoutItsOwnTransactionEndsAsTheShellLeavesIt)
{
    QString script = QStringLiteral("PRAGMA foreign_keys=off;\n") + shopSchema;
    script.replace(QStringLiteral("INSERT INTO artist(name) VALUES ('AC/DC'), ('Antônio Carlos Jobim'), "
                                  "('O''Brien \"Quoted\"');\n"),
                   QString());
    script += QStringLiteral("INSERT INTO artist(name) VALUES ('AC/DC'), ('Antônio Carlos Jobim'), "
                             "('O''Brien \"Quoted\"');\n");
    const QString scriptPath = pathInFolder(QStringLiteral("northwind.sql"));
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();

    const QString byShell = emptyFile(QStringLiteral("by-shell.sqlite"));
    (void)shell(byShell, QString(), scriptPath);
    const QString imported = emptyFile(QStringLiteral("imported.sqlite"));
    import(imported, script.toUtf8());
    EXPECT_EQ(shell(imported, QStringLiteral(".dump")).toStdString(),
              shell(byShell, QStringLiteral(".dump")).toStdString());
}

} // namespace
