// Starting the program on a project with one database, as a user does from a
// file manager: the time from starting the process until its window is
// complete on screen, that is the project window shown, the database's
// entity list filled, its editor's text coloured and a frame of it drawn.
// Every iteration starts a fresh process (this program again, with
// `--child`), which builds the windows as main() does and reports when it
// is complete; the time is taken by the parent, from the spawn to that
// report, so loading the libraries and making the application count too.
//
// The database is shaped like the music-store sample many tools ship: 11
// tables, their foreign keys and indexes, 15,000 rows. Counters:
// complete_ms (from the spawn), inside_ms (from the child's main()), and
// bound_ms: half the 0.32 s another SQLite browser needs for the same step
// on this kind of file. The platform is the offscreen one unless
// QT_QPA_PLATFORM says otherwise.

#include "common/QtBenchmarkMain.h"

#include "app/ApplicationSetup.h"
#include "app/DocumentController.h"
#include "app/PeloraxApp.h"
#include "editor/HighlightQuery.h"
#include "editor/SQLEditor.h"
#include "editor/EditorTextView.h"
#include "schema/EntityItemModel.h"
#include "schema/EntityListView.h"
#include "schema/EntityViewModel.h"
#include "workbench/ProjectWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. startOnce() copies the parent's variables from it
// into the child's environment.
extern char **environ;

namespace {

// Only reported beside the measured counters; a slower start does not fail the benchmark.
constexpr double boundMs = 160.0;
// startOnce() passes this as the child's first argument and main() looks for it there.
constexpr const char *childOption = "--child";

// main() sets this in the parent before any benchmark runs. startOnce() uses it both as the file
// to execute and as the child's argv[0].
std::string programPath;

// The sample's shape: artists, albums, tracks and the tables around them.
const char *const schemaSql = R"(
CREATE TABLE artists(ArtistId INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE albums(AlbumId INTEGER PRIMARY KEY, Title TEXT NOT NULL, ArtistId INTEGER NOT NULL REFERENCES artists(ArtistId));
CREATE TABLE genres(GenreId INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE media_types(MediaTypeId INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE tracks(TrackId INTEGER PRIMARY KEY, Name TEXT NOT NULL, AlbumId INTEGER REFERENCES albums(AlbumId),
  MediaTypeId INTEGER NOT NULL REFERENCES media_types(MediaTypeId), GenreId INTEGER REFERENCES genres(GenreId),
  Composer TEXT, Milliseconds INTEGER NOT NULL, Bytes INTEGER, UnitPrice NUMERIC NOT NULL);
CREATE TABLE employees(EmployeeId INTEGER PRIMARY KEY, LastName TEXT NOT NULL, FirstName TEXT NOT NULL, Title TEXT,
  ReportsTo INTEGER REFERENCES employees(EmployeeId), BirthDate DATETIME, HireDate DATETIME, Address TEXT, City TEXT,
  State TEXT, Country TEXT, PostalCode TEXT, Phone TEXT, Fax TEXT, Email TEXT);
CREATE TABLE customers(CustomerId INTEGER PRIMARY KEY, FirstName TEXT NOT NULL, LastName TEXT NOT NULL, Company TEXT,
  Address TEXT, City TEXT, State TEXT, Country TEXT, PostalCode TEXT, Phone TEXT, Fax TEXT, Email TEXT NOT NULL,
  SupportRepId INTEGER REFERENCES employees(EmployeeId));
CREATE TABLE invoices(InvoiceId INTEGER PRIMARY KEY, CustomerId INTEGER NOT NULL REFERENCES customers(CustomerId),
  InvoiceDate DATETIME NOT NULL, BillingAddress TEXT, BillingCity TEXT, BillingState TEXT, BillingCountry TEXT,
  BillingPostalCode TEXT, Total NUMERIC NOT NULL);
CREATE TABLE invoice_items(InvoiceLineId INTEGER PRIMARY KEY, InvoiceId INTEGER NOT NULL REFERENCES invoices(InvoiceId),
  TrackId INTEGER NOT NULL REFERENCES tracks(TrackId), UnitPrice NUMERIC NOT NULL, Quantity INTEGER NOT NULL);
CREATE TABLE playlists(PlaylistId INTEGER PRIMARY KEY, Name TEXT);
CREATE TABLE playlist_track(PlaylistId INTEGER NOT NULL REFERENCES playlists(PlaylistId),
  TrackId INTEGER NOT NULL REFERENCES tracks(TrackId), PRIMARY KEY(PlaylistId, TrackId)) WITHOUT ROWID;
CREATE INDEX albums_artist ON albums(ArtistId);
CREATE INDEX tracks_album ON tracks(AlbumId);
CREATE INDEX tracks_genre ON tracks(GenreId);
CREATE INDEX invoices_customer ON invoices(CustomerId);
CREATE INDEX invoice_items_track ON invoice_items(TrackId);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 275)
  INSERT INTO artists SELECT i, 'Artist ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 347)
  INSERT INTO albums SELECT i, 'Album ' || i, 1 + i % 275 FROM n;
INSERT INTO genres VALUES (1, 'Rock'), (2, 'Jazz'), (3, 'Metal'), (4, 'Blues');
INSERT INTO media_types VALUES (1, 'MPEG audio file'), (2, 'AAC audio file');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3503)
  INSERT INTO tracks SELECT i, 'Track ' || i, 1 + i % 347, 1 + i % 2, 1 + i % 4, 'Composer ' || (i % 97),
    200000 + i, 6000000 + i, 0.99 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
  INSERT INTO employees(EmployeeId, LastName, FirstName, ReportsTo) SELECT i, 'Last ' || i, 'First ' || i,
    CASE WHEN i > 1 THEN 1 END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 59)
  INSERT INTO customers(CustomerId, FirstName, LastName, Email, SupportRepId) SELECT i, 'First ' || i, 'Last ' || i,
    'c' || i || '@example.com', 1 + i % 8 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 412)
  INSERT INTO invoices(InvoiceId, CustomerId, InvoiceDate, Total) SELECT i, 1 + i % 59, '2024-01-01', 5.94 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2240)
  INSERT INTO invoice_items SELECT i, 1 + i % 412, 1 + i % 3503, 0.99, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 18)
  INSERT INTO playlists SELECT i, 'Playlist ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8715)
  INSERT OR IGNORE INTO playlist_track SELECT 1 + i % 18, 1 + (i * 7) % 3503 FROM n;
)";

// Has to agree with the CREATE TABLE statements in schemaSql, because complete() takes it as the
// least number of rows in a filled entity list. If it is too low, a list still being filled could
// pass.
constexpr int tableCount = 11;

// A project package beside the database, as the program saves one: the
// database and one editor tab with a few statements.
QString makeProject(const QTemporaryDir &folder)
{
    const QString database = folder.filePath(QStringLiteral("music.sqlite"));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &db);
    // One transaction around the whole script; otherwise SQLite would commit after each statement.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, schemaSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const QString package = folder.filePath(QStringLiteral("music.pelorax"));
    QDir().mkpath(package + QStringLiteral("/data"));
    QFile project(package + QStringLiteral("/project.json"));
    project.open(QIODevice::WriteOnly);
    project.write(R"({"id":"1B6E2A40-3C5D-4F7E-8A91-2B3C4D5E6F70","name":"Music"})");
    project.close();
    // These are raw strings, so each \n in the SQL reaches the file as a backslash and an n, which
    // a JSON reader turns into a line break. The %1 is replaced by the database's file URL. The
    // SQL has to begin with a line that gets coloured, since complete() looks at the formats of
    // the first line only.
    const QString databases = QStringLiteral(R"([{"database":{"filepath":"%1","name":"music.sqlite",)"
                                             R"("id":{"id":"5C2D8E14-6A3B-4F90-B1C7-D8E9F0A1B2C3"},)"
                                             R"("connectionConfig":{"connectionIsReadOnly":false,"enableForeignKeys":true,)"
                                             R"("trustedSchema":false,"gatherStatistics":true,"analysisLimit":1000,)"
                                             R"("enableDefensiveMode":true},"databaseConfig":{"journalMode":"dontChange"},)"
                                             R"("mode":"requiresSecurityScope"},"editors":[{"id":"7D3E9F25-8B4C-4A01-92D8-E9F0A1B2C3D4",)"
                                             R"("label":"Tracks","sql":"SELECT t.Name, a.Title\n  FROM tracks t\n  JOIN albums a USING (AlbumId)\n )"
                                             R"(WHERE t.Milliseconds > 300000\n ORDER BY t.Name;\n\nSELECT count(*) FROM invoices;\n"}]}])")
                                  .arg(QUrl::fromLocalFile(database).toString());
    QFile list(package + QStringLiteral("/data/databases.json"));
    list.open(QIODevice::WriteOnly);
    list.write(databases.toUtf8());
    list.close();
    return package;
}

// In the child: whether the first project window is complete.
bool complete()
{
    ProjectWindow *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *project = qobject_cast<ProjectWindow *>(widget); project && project->isVisible())
            window = project;
    }
    // runChild() starts the loading of this query before the windows exist, and until it is loaded
    // there is no point in looking at the editor.
    if (!window || !HighlightQuery::instance().isLoaded())
        return false;
    const auto *list = window->findChild<EntityListView *>();
    // Besides the loading flag, the model itself is checked, because the row count below
    // dereferences it.
    if (!list || !list->isVisible() || list->viewModel().isLoading() || !list->model())
        return false;
    // The model is a tree: top-level rows are categories and the entities are their children. Only
    // the children are counted, so two categories with 8 and 3 entities give 11, while empty
    // categories add nothing.
    int rows = 0;
    for (int category = 0; category < list->model()->rowCount(); ++category)
        rows += list->model()->rowCount(list->model()->index(category, 0));
    if (rows < tableCount)
        return false;
    const auto *editor = window->findChild<SQLEditor *>();
    if (!editor || !editor->isVisible())
        return false;
    // Highlighting shows up as extra formats on a block's layout, not in the document's own text.
    // A first block with any such format counts as coloured; later blocks are not checked.
    const QTextBlock first = editor->textView().document()->firstBlock();
    return first.layout() && !first.layout()->formats().isEmpty();
}

// The child: main()'s steps on the project, then a report once complete.
int runChild(int argc, char **argv, const QString &project)
{
    // Started before the QApplication is made, so that inside_ms includes making it.
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    HighlightQuery::instance().load();
    ApplicationSetup::configureApplication();
    ApplicationSetup::installServices();
    PeloraxApp app(DocumentController::shared());
    app.launch({project});

    // The timer runs on the GUI thread, so a check happens only when the event loop is free, and
    // completion is noticed about a millisecond late at best.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The parent takes any line that does not begin with "complete " as a failure, so this one
        // makes startOnce() return -1.
        if (sinceMain.elapsed() > 30000) {
            std::printf("timeout\n");
            std::fflush(stdout);
            std::_Exit(1);
        }
        if (!complete())
            return;
        // The frame on screen: everything shown is drawn once.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // repaint() draws before it returns, whereas update() would only queue the drawing and
            // leave it out of the time reported below.
            if (widget->isVisible())
                widget->repaint();
        }
        // startOnce() parses this line: the word and a space make 9 characters, then come the
        // milliseconds, and the newline ends its reading.
        std::printf("complete %.3f\n", double(sinceMain.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        // _Exit runs no destructors and flushes no streams, so closing the windows costs nothing
        // here, and the fflush above is what gets the line into the pipe.
        std::_Exit(0);
    });
    poll.start();
    return QApplication::exec();
}

// In the parent: one start of the child; the time until it reports, or a
// negative value when it does not.
double startOnce(const QString &project, const QString &home, double &inside)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, so what runChild() prints
    // arrives at out[0] in the parent.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string projectPath = QFile::encodeName(project).toStdString();
    // The array holds pointers into programPath and projectPath, so both strings must live until
    // posix_spawn returns. The null pointer marks its end.
    std::vector<char *> arguments{programPath.data(), const_cast<char *>(childOption),
                                  const_cast<char *>(projectPath.c_str()), nullptr};
    std::vector<std::string> environment;
    // Both variables are left out of the copy so that the child keeps its settings under the
    // benchmark's own home. The lengths 5 and 16 include the equals sign, so a variable whose name
    // merely starts with HOME is kept.
    for (char **variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "HOME=", 5) != 0 && std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0)
            environment.emplace_back(*variable);
    }
    environment.push_back("HOME=" + QFile::encodeName(home).toStdString());
    // The parent runs with a QCoreApplication, for which runQtBenchmarks() sets no platform, so
    // the child's default has to be added here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    // The pointers are collected only once environment is full: adding another string could move
    // the earlier ones and leave these pointers dangling.
    std::vector<char *> env;
    for (std::string &variable : environment)
        env.push_back(variable.data());
    env.push_back(nullptr);

    // Taken after the arguments and environment are ready, so preparing them is not counted.
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, programPath.c_str(), &actions, nullptr, arguments.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end. Otherwise a child that died without a
    // newline would never cause an end of file, and the read loop below would block forever.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string line;
    char c = 0;
    // Reading one byte at a time stops exactly at the newline; end of file or a read error ends
    // the loop too, with whatever has arrived.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line.push_back(c);
    // Taken before waitpid(), so the child's exit is not part of the time.
    const auto reported = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    // Reaps the child and keeps it from overlapping with the next start. The exit status is not
    // used; the line alone decides.
    waitpid(child, &status, 0);
    // An empty line from a child that ended early fails here as well, and inside keeps its former
    // value.
    if (line.rfind("complete ", 0) != 0)
        return -1;
    // For "complete 84.512" the text from position 9 is "84.512".
    inside = std::stod(line.substr(9));
    return std::chrono::duration<double, std::milli>(reported - started).count();
}

void BM_StartOnAProjectWithOneDatabase(benchmark::State &state)
{
    // Holds the project, the database and the child's home for all starts, and removes them when
    // the benchmark returns.
    QTemporaryDir folder;
    const QString project = makeProject(folder);
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    // A first start writes the settings and warms the file cache.
    double inside = 0;
    if (startOnce(project, home, inside) < 0) {
        state.SkipWithError("the program did not report a complete window");
        return;
    }
    std::vector<double> wall;
    std::vector<double> fromMain;
    for (auto _ : state) {
        const double ms = startOnce(project, home, inside);
        if (ms < 0) {
            state.SkipWithError("the program did not report a complete window");
            return;
        }
        wall.push_back(ms);
        fromMain.push_back(inside);
        // The library expects seconds: 250 ms is passed as 0.25.
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(fromMain.begin(), fromMain.end());
    // With the 10 iterations set below this is index 5, the sixth smallest time. The list cannot
    // be empty here, because a failed start returns earlier.
    state.counters["complete_ms"] = wall[wall.size() / 2];
    state.counters["complete_max_ms"] = wall.back();
    // The two lists are sorted separately, so this median and complete_ms may come from different
    // starts.
    state.counters["inside_ms"] = fromMain[fromMain.size() / 2];
    state.counters["bound_ms"] = boundMs;
}
// Manual time makes the library report what SetIterationTime() was given, and the fixed count
// decides how many processes are started.
BENCHMARK(BM_StartOnAProjectWithOneDatabase)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before runQtBenchmarks(), which would create its own application object and
    // reject the unknown option; runChild() makes the QApplication itself.
    if (argc >= 3 && std::strcmp(argv[1], childOption) == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    char resolved[4096];
    // readlink() does not end its result with a zero, so the string is built from the returned
    // length. On failure argv[0] is used instead.
    const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    programPath = length > 0 ? std::string(resolved, std::size_t(length)) : std::string(argv[0]);
    return runQtBenchmarks(argc, argv);
}
