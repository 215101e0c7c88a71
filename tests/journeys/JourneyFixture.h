#pragma once

#include "JourneyDriver.h"

#include "app/ApplicationSetup.h"
#include "app/DocumentController.h"
#include "app/PeloraxApp.h"
#include "workbench/ProjectWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace journey {

// The rows a statement gives, read with the sqlite3 library; NULL reads as
// "NULL", as the program shows it.
QList<QStringList> query(const QString &database, const QString &sql);

// Runs the sqlite3 shell on `database` with `script` as its input; returns
// whether it ended without an error.
bool runShell(const QString &database, const QString &script);

// The result table on show in a workbench's results area.
QTableView *shownResult(ProjectWindow *window);

// The program as its main() starts it, in a home folder of its own with
// settings of its own, and one fixture database beside it:
//   items(id INTEGER PRIMARY KEY, name TEXT, note TEXT, data BLOB), three rows
//   whose texts hold a comma, double quotes, a pipe, a backslash before a
//   pipe and a lone carriage return; row 1 holds BLOB bytes;
//   other(k TEXT) with one row; an index on items(name).
class Journey : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] QString path(const QString &name) const { return m_home.filePath(name); }
    [[nodiscard]] QString fixture() const { return path(QStringLiteral("fixture.sqlite")); }
    // The bytes of the BLOB in items row 1.
    static QByteArray blobBytes();

    // Welcome window, "Create a new project": the new project window.
    ProjectWindow *createProject();
    // The add button under the database list, the add form, its open
    // dialog answered with `file`, then the form's submit button.
    void addDatabase(ProjectWindow *window, const QString &file);
    // A new project with the fixture added and selected.
    ProjectWindow *projectWithFixture();

    // The editor of the selected tab.
    QWidget *editor(ProjectWindow *window) const;
    // Puts `sql` into the editor as a user does: on the clipboard, then
    // Ctrl+V into the emptied editor.
    void typeSql(ProjectWindow *window, const QString &sql);
    // Ctrl+Return with the caret at the start of the text: the first
    // statement runs.
    void runFromStart(ProjectWindow *window);
    // Types `sql`, runs it from the start and waits for its result table
    // of `rows` rows; null when it does not come.
    QTableView *runQuery(ProjectWindow *window, const QString &sql, int rows);
    // A key pressed in `target`, its window made the active one first.
    void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void activate(QWidget *window);

    std::unique_ptr<PeloraxApp> m_app;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace journey
