// Journeys through the whole program as its main() builds it: the welcome
// window, project windows, sheets, the toolkit's own file dialogs, real
// files, the real clipboard. Each checks what lands on disk or on screen
// against SQLite itself (the library, and for the import the sqlite3 shell,
// which tools/install-deps installs).
//
// Left out because the offscreen platform cannot do it: dragging files or
// text between this program and another one (there is no other client to
// drag from); the file manager's "Open With" hand-over.

#include "JourneyFixture.h"

#include "common/GfmTable.h"

#include "project/ProjectDocument.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"
#include "widgets/ElidedLabel.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTreeView>

namespace journey {
namespace {

// Walks the model depth first, so a parent's text comes right before those of its children. Just
// column 0 is read, and a null model gives an empty list.
QStringList itemTexts(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        texts.append(index.data().toString());
        texts.append(itemTexts(model, index));
    }
    return texts;
}

// The label texts of a facts form and the full texts of their values.
QMap<QString, QString> facts(const QWidget *window)
{
    QMap<QString, QString> found;
    // Rows are found at any depth below the window. One that lacks its label or its value is
    // skipped, and if a label occurs twice the later row replaces the earlier.
    for (const QWidget *row : window->findChildren<QWidget *>(QStringLiteral("fact-row"))) {
        const auto *label = row->findChild<QLabel *>(QStringLiteral("fact-label"));
        const auto *value = row->findChild<ElidedLabel *>();
        if (label && value)
            found.insert(label->text(), value->text());
    }
    return found;
}

// Drops whatever a figure is dressed with, so "4,096" becomes "4096". A decimal point or a minus
// sign would vanish too, so this suits whole, non-negative figures.
QString digits(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return text;
}



// Waits until the results area shows a table whose header and rows are
// `header` and `rows`.
::testing::AssertionResult showsResult(ProjectWindow *window, const QStringList &header,
                                       const QList<QStringList> &rows)
{
    // Both are kept outside the lambda so that the last poll's state decides the verdict and can
    // be printed when the wait runs out.
    QStringList seenHeader;
    QList<QStringList> seenRows;
    waitFor([&] {
        // The table is looked up anew on each poll, since a new run may replace the one seen
        // before.
        QTableView *table = shownResult(window);
        if (!table || !table->model())
            return false;
        // Without this, each poll would add its columns to those of the one before, and the header
        // could match on the first poll at most.
        seenHeader.clear();
        for (int column = 0; column < table->model()->columnCount(); ++column)
            seenHeader.append(table->model()->headerData(column, Qt::Horizontal).toString());
        seenRows = cellTexts(table);
        return seenHeader == header && seenRows == rows;
    });
    if (seenHeader == header && seenRows == rows)
        return ::testing::AssertionSuccess();
    // Cells are joined by commas and rows by semicolons, so a table with the header a and the
    // single row 1 reads "a / 1" in the message.
    QStringList shownRows;
    for (const QStringList &row : seenRows)
        shownRows.append(row.join(QLatin1Char(',')));
    return ::testing::AssertionFailure() << "shows " << seenHeader.join(QLatin1Char(',')).toStdString() << " / "
                                         << shownRows.join(QLatin1Char(';')).toStdString();
}

// The list is empty while the tab widget is not on show, so a polling caller simply tries again.
QStringList tabTexts(ProjectWindow *window)
{
    QStringList texts;
    if (auto *tabs = shown<QTabWidget>(QStringLiteral("results-group-tabs"), window)) {
        for (int index = 0; index < tabs->count(); ++index)
            texts.append(tabs->tabText(index));
    }
    return texts;
}

// Whether a run is under way: its stop button can be pressed, or its
// spinner or "Stopping…" shows.
bool runs(ProjectWindow *window)
{
    // The widgets are searched by name on each call, because any of them may appear or go while a
    // run is under way; one that does not exist counts as not showing.
    const auto shows = [window](const char *name) {
        const auto *widget = window->findChild<QWidget *>(QString::fromLatin1(name));
        return widget && widget->isVisible() && widget->isEnabled();
    };
    return shows("btn-editor-stop-sql") || shows("workbench-progress") || shows("workbench-stopping");
}

} // namespace

// Goes from the entity list to the content sheet, the schema window and the statistics, closing
// each before the next. The expected contents are read from the same file through query(), so they
// follow the fixture when its rows or columns change.
TEST_F(Journey, aNewProjectShowsTheTablesTheirContentSchemaAndStatistics)
{
    ProjectWindow *window = projectWithFixture();
    ASSERT_TRUE(window);
    SidebarView &sidebar = window->projectView().sidebar();
    ASSERT_EQ(sidebar.databaseList().count(), 1);
    auto *name = await<ElidedLabel>(QStringLiteral("database-row-name"), &sidebar);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("fixture.sqlite")) << "the row names the file";

    // The entity list names every table and index of the file.
    auto *entities = await<QTreeView>(QStringLiteral("entity-list"), window);
    ASSERT_TRUE(entities);
    // Polled because the list may fill after it appears. Just the two tables are required here;
    // further entries do not matter.
    ASSERT_TRUE(waitFor([&] {
        const QStringList names = itemTexts(entities->model());
        return names.contains(QStringLiteral("items")) && names.contains(QStringLiteral("other"));
    })) << itemTexts(entities->model()).join(QLatin1Char(',')).toStdString();

    // Double-clicking a table shows its content in a sheet.
    QModelIndex itemsIndex;
    // A std::function and not auto, because the lambda calls itself to go down the tree. It does
    // not stop at a match, so the last entry named "items" wins. The index found is a plain
    // QModelIndex and is used again for the schema button, so it relies on the model not being
    // rebuilt in between.
    const std::function<void(const QModelIndex &)> find = [&](const QModelIndex &parent) {
        for (int row = 0; row < entities->model()->rowCount(parent); ++row) {
            const QModelIndex index = entities->model()->index(row, 0, parent);
            if (index.data().toString() == QLatin1String("items"))
                itemsIndex = index;
            find(index);
        }
    };
    find({});
    ASSERT_TRUE(itemsIndex.isValid());
    // The row must be in view before its rectangle is taken, or the click would land outside the
    // viewport.
    entities->scrollTo(itemsIndex);
    const QPoint at = entities->visualRect(itemsIndex).center();
    QTest::mouseClick(entities->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(entities->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QWidget *sheet = await<QWidget>(QStringLiteral("table-result-view"));
    ASSERT_TRUE(sheet) << "no content sheet";
    auto *content = await<QTableView>(QStringLiteral("query-result-table"), sheet);
    ASSERT_TRUE(content);
    // The BLOB column is left out of the query, so the comparison below covers columns 0 to 2 of
    // the sheet.
    const QList<QStringList> expected = query(fixture(), QStringLiteral("SELECT id, name, note FROM items"));
    ASSERT_TRUE(waitFor([&] { return content->model() && content->model()->rowCount() == expected.size(); }));
    // A cell shows a line break as a symbol of its own: such a value is
    // left out of the comparison.
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 3; ++column) {
            // In the fixture this skips one value, the note of row 3 with its carriage return; the
            // other eight cells are compared.
            if (expected[row][column].contains(QLatin1Char('\r')) || expected[row][column].contains(QLatin1Char('\n')))
                continue;
            EXPECT_EQ(content->model()->index(row, column).data().toString(), expected[row][column]) << row << column;
        }
    }
    press(sheet->window(), Qt::Key_Escape);
    // The sheet has to be gone before the entity list beneath it is clicked again.
    ASSERT_TRUE(waitFor([&] { return !shown<QWidget>(QStringLiteral("table-result-view")); }));

    // The schema window of a table lists the columns PRAGMA table_info gives.
    // The row's schema button is drawn in the list's second column.
    const QModelIndex schemaButton = itemsIndex.siblingAtColumn(1);
    // The accessible text names both the button and its table, so a change in the column layout
    // fails here and not as a click on the wrong cell.
    ASSERT_EQ(schemaButton.data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("entity-table-open-schema-view-items"));
    entities->scrollTo(schemaButton);
    QTest::mouseClick(entities->viewport(), Qt::LeftButton, Qt::NoModifier,
                      entities->visualRect(schemaButton).center());
    auto *columns = await<QAbstractItemView>(QStringLiteral("schema-columns"));
    ASSERT_TRUE(columns) << "no schema window";
    const QList<QStringList> info = query(fixture(), QStringLiteral("SELECT name, type FROM pragma_table_info('items')"));
    ASSERT_TRUE(waitFor([&] { return columns->model()->rowCount() == info.size(); }));
    for (int row = 0; row < info.size(); ++row) {
        EXPECT_EQ(columns->model()->index(row, 0).data().toString(), info[row][0]);
        EXPECT_EQ(columns->model()->index(row, 1).data().toString(), info[row][1]);
    }
    columns->window()->close();

    // The database's properties open its statistics window, whose figures
    // are those of PRAGMA page_count and page_size.
    press(window, Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    auto *openStatistics = await<QAbstractButton>(QStringLiteral("database-information-open-statistics"), window);
    ASSERT_TRUE(openStatistics) << "no properties pane";
    // The button can be on show before it is enabled, and a click on a disabled button does
    // nothing.
    ASSERT_TRUE(waitFor([&] { return openStatistics->isEnabled(); }));
    click(openStatistics);
    QWidget *statistics = await<QWidget>(QStringLiteral("database-statistics"));
    ASSERT_TRUE(statistics) << "no statistics window";
    // value(0) gives an empty default where a row or column is missing, so a failed query ends in
    // a failed comparison and not in an access out of range.
    const QString pageCount = query(fixture(), QStringLiteral("PRAGMA page_count")).value(0).value(0);
    const QString pageSize = query(fixture(), QStringLiteral("PRAGMA page_size")).value(0).value(0);
    // The form's rows may come after the window itself. On a timeout the message lists the labels
    // that were there.
    ASSERT_TRUE(waitFor([&] { return facts(statistics->window()).contains(QStringLiteral("Database page count:")); }))
        << QStringList(facts(statistics->window()).keys()).join(QLatin1Char('|')).toStdString();
    const QMap<QString, QString> figures = facts(statistics->window());
    EXPECT_EQ(digits(figures.value(QStringLiteral("Database page count:"))), pageCount);
    EXPECT_EQ(digits(figures.value(QStringLiteral("Page size (bytes/page):"))), pageSize);
    statistics->window()->close();
}

// One window goes through five kinds of run in a row. The successful single runs name their
// columns a, b and c, so a table left over from an earlier step cannot pass for the new result.
TEST_F(Journey, statementsRunAtTheCaretAllTogetherFailingAndStopped)
{
    ProjectWindow *window = projectWithFixture();
    ASSERT_TRUE(window);
    typeSql(window, QStringLiteral("SELECT 1 AS a;\nSELECT 2 AS b;"));
    QWidget *sql = editor(window);

    // Before the first ";": the first statement is the one at the caret.
    press(sql, Qt::Key_Home, Qt::ControlModifier);
    // End puts the caret at 14, behind the ";" of "SELECT 1 AS a;", and Left moves it to 13, still
    // inside the first statement.
    press(sql, Qt::Key_End);
    press(sql, Qt::Key_Left);
    press(sql, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(showsResult(window, {QStringLiteral("a")}, {{QStringLiteral("1")}}));

    // After the last ";", where typing a statement leaves the caret.
    sql = editor(window);
    sql->setFocus();
    // Ctrl+End puts the caret behind the last ";", where no further statement follows; the one
    // just before it is expected to run.
    press(sql, Qt::Key_End, Qt::ControlModifier);
    press(sql, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(showsResult(window, {QStringLiteral("b")}, {{QStringLiteral("2")}}));

    // Run all: a tab for each result besides the operation list.
    sql = editor(window);
    sql->setFocus();
    press(sql, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] {
        const QStringList tabs = tabTexts(window);
        return tabs.size() == 3 && tabs.contains(QStringLiteral("Result: 1")) && tabs.contains(QStringLiteral("Result: 2"));
    })) << tabTexts(window).join(QLatin1Char('|')).toStdString();

    // A failing statement: the operation list says why.
    typeSql(window, QStringLiteral("SELECT * FROM nosuch;"));
    runFromStart(window);
    EXPECT_TRUE(waitFor([&] {
        // Nothing here clicks the list's tab, so the program has to bring the operation list to
        // the front itself when a statement fails.
        auto *operations = shown<QAbstractItemView>(QStringLiteral("operation-list-table"), window);
        if (!operations)
            return false;
        for (const QStringList &row : cellTexts(operations)) {
            // Joining the cells makes the check independent of the column that carries the
            // message. The text looked for is SQLite's own error.
            if (row.join(QLatin1Char(' ')).contains(QStringLiteral("no such table: nosuch")))
                return true;
        }
        return false;
    }));

    // An endless query runs until Escape stops it; the workbench then runs
    // the next statement as usual.
    typeSql(window, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c;"));
    // count(*) gives its single row after the last input row, and this recursion has no last row,
    // so the statement can end only by being interrupted.
    runFromStart(window);
    // The run must be seen before Escape is pressed; otherwise the wait for its end could pass at
    // once although nothing had been stopped.
    ASSERT_TRUE(waitFor([&] { return runs(window); })) << "the query does not run";
    // Escape goes to the widget that has the focus, as it would from a keyboard, and to the window
    // when none has it.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    press(focus, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !runs(window); })) << "Escape does not stop the query";
    // A new statement with a result of its own shows that the interruption did not carry over to
    // later runs.
    typeSql(window, QStringLiteral("SELECT 3 AS c;"));
    runFromStart(window);
    EXPECT_TRUE(showsResult(window, {QStringLiteral("c")}, {{QStringLiteral("3")}}));
}

namespace {

// Opens the export panel of the result on show and picks the format.
QWidget *openExportPanel(ProjectWindow *window, const char *format)
{
    // The button is searched within the results group, so a result must already be on show. Both
    // null returns have recorded a failure, and callers just assert on the pointer. `format` is
    // the object name of the format's button.
    QWidget *group = shown<QWidget>(QStringLiteral("results-group-view"), window);
    auto *button = group ? shown<QAbstractButton>(QStringLiteral("table-result-export-btn"), group) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no export button";
        return nullptr;
    }
    click(button);
    QWidget *panel = await<QWidget>(QStringLiteral("export-panel"));
    if (!panel) {
        ADD_FAILURE() << "no export panel";
        return nullptr;
    }
    click(await<QAbstractButton>(QString::fromLatin1(format), panel));
    return panel;
}

// Waits for the progress sheet, its message, and its closing.
::testing::AssertionResult sheetReports(const QString &message)
{
    // Checks three things in order: the message, the sheet closing by itself, and the export panel
    // closing after it. The result says which of them did not happen.
    QWidget *sheet = await<QWidget>(QStringLiteral("export-progress-sheet"));
    if (!sheet)
        return ::testing::AssertionFailure() << "no progress sheet";
    QString seen;
    waitFor([&] {
        auto *label = sheet->findChild<QLabel *>(QStringLiteral("export-message"));
        // A hidden label counts as empty, so a text that is set but not yet on show does not
        // satisfy the wait.
        seen = label && label->isVisible() ? label->text() : QString();
        return seen == message;
    });
    if (seen != message)
        return ::testing::AssertionFailure() << "the sheet says " << seen.toStdString();
    if (!waitFor([&] { return !sheet->isVisible(); }))
        return ::testing::AssertionFailure() << "the sheet stays";
    if (!waitFor([] { return !shown<QWidget>(QStringLiteral("export-panel")); }))
        return ::testing::AssertionFailure() << "the panel stays";
    return ::testing::AssertionSuccess();
}

// A field is quoted only when it holds a comma, a double quote or a line break, and quotes inside
// it are doubled: say "hi" becomes "say ""hi""". Pipes and backslashes stay as they are, the lone
// carriage return is kept inside its quotes, and each record ends in CR LF.
const QByteArray expectedCsv = "id,name,note\r\n"
                               "1,plain,\"a,b\"\r\n"
                               "2,\"say \"\"hi\"\"\",x\\|y\r\n"
                               "3,pipe|here,\"line1\rline2\"\r\n";
// Backslashes and pipes each get a backslash in front, so x\|y is written as x\\\|y, with three
// backslashes; the C++ literal doubles each of them again. The carriage return becomes a break
// tag, as a table row must stay on one line.
const QByteArray expectedMarkdown = "|id|name|note|\n"
                                    "| --- | --- | --- |\n"
                                    "| 1 | plain | a,b |\n"
                                    "| 2 | say \"hi\" | x\\\\\\|y |\n"
                                    "| 3 | pipe\\|here | line1<br>line2 |\n";

} // namespace

// All exports come from a single run of the query. The steps share the state of the export panel,
// which stays open after a cancelled dialog, so their order matters.
TEST_F(Journey, aResultGoesToNewAndExistingFilesAndToTheClipboard)
{
    ProjectWindow *window = projectWithFixture();
    ASSERT_TRUE(window);
    // The sort fixes the order of the rows, which the byte-for-byte comparisons depend on.
    ASSERT_TRUE(runQuery(window, QStringLiteral("SELECT id, name, note FROM items ORDER BY id;"), 3));

    // CSV into a new file.
    const QString csv = path(QStringLiteral("Documents/result.csv"));
    QWidget *panel = openExportPanel(window, "export-format-csv");
    ASSERT_TRUE(panel);
    // The answer to the dialog is prepared before the click that opens it.
    whenShown<QFileDialog>([csv](QFileDialog *dialog) { chooseFile(dialog, csv); });
    click(panel->findChild<QAbstractButton *>(QStringLiteral("export-to-file-btn")));
    EXPECT_TRUE(sheetReports(QStringLiteral("Result exported to file: result.csv")));
    EXPECT_EQ(readFile(csv), expectedCsv);

    // Markdown over a longer file: refused once (the file stays), then
    // confirmed (it holds the new table alone).
    const QString markdown = path(QStringLiteral("Documents/result.md"));
    // The old content is longer than the new table, so if the file were overwritten without being
    // cut, the remaining letters would show up in the comparison.
    const QByteArray old(500, 'o');
    writeFile(markdown, old);
    panel = openExportPanel(window, "export-format-markdown");
    ASSERT_TRUE(panel);
    // Counts the overwrite questions across both attempts: 1 after the refusal, 2 after the
    // confirmation.
    int asked = 0;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        // The handler for the question is set before chooseFile, because choosing an existing file
        // is what raises the question.
        whenShown<QMessageBox>([&, dialog](QMessageBox *question) {
            ++asked;
            click(question->button(QMessageBox::No));
            // The dialog stays open after a "No"; the user gives up.
            QTimer::singleShot(0, dialog, [dialog] { cancelFileDialog(dialog); });
        });
        chooseFile(dialog, markdown);
    });
    click(panel->findChild<QAbstractButton *>(QStringLiteral("export-to-file-btn")));
    // The panel alone would prove little, as it was on show before the click; the count shows that
    // the question has really been answered.
    ASSERT_TRUE(waitFor([&] { return asked == 1 && shown<QWidget>(QStringLiteral("export-panel")); }))
        << "the panel does not come back after the dialog was cancelled";
    // No progress sheet and unchanged bytes together show that the refusal started no export.
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("export-progress-sheet")));
    EXPECT_EQ(readFile(markdown), old);

    // The format is not picked again, so this second attempt also checks that the panel kept
    // Markdown through the cancelled dialog.
    panel = shown<QWidget>(QStringLiteral("export-panel"));
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        whenShown<QMessageBox>([&](QMessageBox *question) {
            ++asked;
            click(question->button(QMessageBox::Yes));
        });
        chooseFile(dialog, markdown);
    });
    click(panel->findChild<QAbstractButton *>(QStringLiteral("export-to-file-btn")));
    EXPECT_TRUE(sheetReports(QStringLiteral("Result exported to file: result.md")));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(readFile(markdown), expectedMarkdown);
    // A GFM reader finds every value of the table in a cell of its own.
    QList<QStringList> cells{{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("note")}};
    // The rows are copied because their values are rewritten: gfmCellText brings each database
    // value into the form that gfmTable reads back from the file.
    for (QStringList row : query(fixture(), QStringLiteral("SELECT id, name, note FROM items ORDER BY id"))) {
        for (QString &value : row)
            value = test_support::gfmCellText(value);
        cells.append(row);
    }
    EXPECT_EQ(test_support::gfmTable(readFile(markdown)), cells);

    // A cancelled dialog writes nothing and brings the form back.
    const QString untouched = path(QStringLiteral("Documents/table-export.md"));
    panel = openExportPanel(window, "export-format-markdown");
    ASSERT_TRUE(panel);
    whenShown<QFileDialog>([](QFileDialog *dialog) { cancelFileDialog(dialog); });
    click(panel->findChild<QAbstractButton *>(QStringLiteral("export-to-file-btn")));
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(QStringLiteral("export-panel")); }));
    EXPECT_FALSE(QFile::exists(untouched));

    // The clipboard gets the same table.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // This is the panel left open by the cancelled dialog, with Markdown still picked, which is
    // why the Markdown table is expected.
    panel = shown<QWidget>(QStringLiteral("export-panel"));
    click(panel->findChild<QAbstractButton *>(QStringLiteral("export-copy-to-clipboard-btn")));
    EXPECT_TRUE(waitFor([] { return QGuiApplication::clipboard()->text().toUtf8() == expectedMarkdown; }))
        << QGuiApplication::clipboard()->text().toStdString();
}

namespace {

// The whole content of a database file as the sqlite3 shell dumps it.
QByteArray dump(const QString &database)
{
    // Dumps compare content and not file bytes, since two databases with equal content can differ
    // in their page layout. A shell that fails to start gives an empty result.
    QProcess shell;
    shell.start(QStringLiteral(PELORAX_SQLITE3_SHELL), {database, QStringLiteral(".dump")});
    shell.waitForFinished(patience);
    return shell.readAllStandardOutput();
}

} // namespace

// Two copies of the fixture get the same script, one through the shell and one through the
// program's import sheet, and their dumps must then be equal.
TEST_F(Journey, anImportedScriptMakesWhatTheShellMakes)
{
    const QString target = path(QStringLiteral("Documents/target.sqlite"));
    const QString reference = path(QStringLiteral("reference.sqlite"));
    ASSERT_TRUE(QFile::copy(fixture(), target));
    ASSERT_TRUE(QFile::copy(fixture(), reference));
    const QString script = path(QStringLiteral("Documents/script.sql"));
    // The script is hard to cut at semicolons: they occur in a string, in a block comment and in
    // the trigger's body, and one string holds a doubled quote and a "--". The trigger comes after
    // the first two rows, so these keep 1.5 and NULL, while row 3 goes in with NULL and ends with
    // 2.5. The \x escapes spell non-ASCII text as UTF-8 bytes.
    writeFile(script, "-- A script as people write them.\n"
                      "CREATE TABLE imported(id INTEGER PRIMARY KEY, t TEXT, r REAL, b BLOB);\n"
                      "INSERT INTO imported VALUES (1, 'semi;colon', 1.5, x'00ff');\n"
                      "INSERT INTO imported VALUES (2, 'it''s -- no comment', NULL, NULL);\n"
                      "/* a block; with a semicolon */\n"
                      "CREATE TRIGGER imported_after AFTER INSERT ON imported BEGIN\n"
                      "  UPDATE imported SET r = 2.5 WHERE id = new.id;\n"
                      "END;\n"
                      "INSERT INTO imported VALUES (3, 'caf\xc3\xa9 \xe2\x9c\x93', NULL, x'');\n"
                      "UPDATE items SET note = 'touched' WHERE id = 1;\n");
    // The shell goes first, so a script that SQLite itself rejects ends the test before the
    // program is involved.
    ASSERT_TRUE(runShell(reference, script));

    ProjectWindow *window = createProject();
    ASSERT_TRUE(window);
    addDatabase(window, target);
    QListWidget &list = window->projectView().sidebar().databaseList();
    // The project is new and holds one database, so item 0 is the target; the click selects it
    // before the import is called up.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(0)).center());

    press(window, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QWidget *import = await<QWidget>(QStringLiteral("import-view"));
    ASSERT_TRUE(import) << "no import sheet";
    whenShown<QFileDialog>([script](QFileDialog *dialog) { chooseFile(dialog, script); });
    click(await<QAbstractButton>(QStringLiteral("import-open-file"), import));
    // The button is awaited after the file has been chosen; if it does not appear, the sheet did
    // not accept the script.
    auto *execute = await<QAbstractButton>(QStringLiteral("import-execute"), import);
    ASSERT_TRUE(execute) << "the sheet does not take the file";
    click(execute);
    // Executing takes a second confirmation. Its button is searched without a parent, so it may
    // sit in a window of its own.
    auto *confirm = await<QAbstractButton>(QStringLiteral("import-confirm-execute"));
    ASSERT_TRUE(confirm);
    click(confirm);
    ASSERT_TRUE(await<QWidget>(QStringLiteral("import-success"), import)) << "the import does not succeed";
    click(await<QAbstractButton>(QStringLiteral("import-close"), import));

    const QByteArray made = dump(reference);
    // Two failed dumps would both be empty and compare as equal; this rules that out.
    ASSERT_FALSE(made.isEmpty());
    // Each poll starts a new shell on the target, so the comparison may fail at first while the
    // program is still finishing its work on the file.
    EXPECT_TRUE(waitFor([&] { return dump(target) == made; })) << dump(target).toStdString() << "\n---\n"
                                                                << made.toStdString();
}

// Follows a BLOB from a result cell through the viewer's export to a file, and compares that file
// with the bytes the fixture put in.
TEST_F(Journey, aBlobSavedFromItsViewerKeepsItsBytes)
{
    ProjectWindow *window = projectWithFixture();
    ASSERT_TRUE(window);
    QTableView *table = runQuery(window, QStringLiteral("SELECT data FROM items WHERE id = 1;"), 1);
    ASSERT_TRUE(table);
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // table itself.
    const QPoint cell = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    auto *exportSegment = await<QAbstractButton>(QStringLiteral("blob-segment-export"));
    ASSERT_TRUE(exportSegment) << "no BLOB viewer";
    click(exportSegment);
    auto *save = await<QAbstractButton>(QStringLiteral("blob-export-button"));
    ASSERT_TRUE(save);

    const QString file = path(QStringLiteral("Documents/blob.png"));
    whenShown<QFileDialog>([file](QFileDialog *dialog) { chooseFile(dialog, file); });
    click(save);
    // A file can exist before all its bytes are written, so the wait covers the size too; the
    // contents are compared after that.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(file) && readFile(file).size() == blobBytes().size(); }));
    EXPECT_EQ(readFile(file), blobBytes());
    // The message after the export is not required, but if it comes it is answered with its first
    // button before the viewer closes.
    if (auto *alert = await<QMessageBox>(QStringLiteral("blob-export-alert")))
        click(alert->buttons().value(0));
    save->window()->close();
}

// Saves a project with two editor tabs, closes it and opens it again from the recent list. The
// first tab has a plain caret and the second a selection, so that both kinds of editor state are
// checked on the way back.
TEST_F(Journey, aSavedProjectComesBackFromTheRecentList)
{
    ProjectWindow *window = projectWithFixture();
    ASSERT_TRUE(window);
    const QString first = QStringLiteral("SELECT 1;\nSELECT 2;");
    const QString second = QStringLiteral("SELECT name FROM items;");
    typeSql(window, first);
    QWidget *sql = editor(window);
    press(sql, Qt::Key_Home, Qt::ControlModifier);
    // Leaves the caret at position 3, which is neither end of the text, so a caret merely reset on
    // loading would not match later.
    for (int i = 0; i < 3; ++i)
        press(sql, Qt::Key_Right);

    click(await<QWidget>(QStringLiteral("editor-tab-add"), window));
    ASSERT_TRUE(waitFor([&] { return window->findChildren<QWidget *>(QStringLiteral("editor-tab")).size() == 2; }));
    // The new tab has an editor of its own. Without this wait, typeSql could overwrite the first
    // tab's text.
    ASSERT_TRUE(waitFor([&] { return editor(window) && editor(window) != sql; }));
    typeSql(window, second);
    sql = editor(window);
    press(sql, Qt::Key_Home, Qt::ControlModifier);
    // "SELECT " has 7 characters, so the caret stops at 7; the four shifted steps below then
    // select 7 to 11, the word "name".
    for (int i = 0; i < 7; ++i)
        press(sql, Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        press(sql, Qt::Key_Right, Qt::ShiftModifier);
    // Checked before saving, so that a wrong selection after reopening points to the saving or
    // loading and not to the keys.
    ASSERT_EQ(static_cast<QPlainTextEdit *>(sql)->textCursor().selectedText(), QStringLiteral("name"));

    const QString package = path(QStringLiteral("Documents/Journey.pelorax"));
    // The project has no file yet, so the save shortcut asks for one; the answer is set up
    // beforehand.
    whenShown<QFileDialog>([package](QFileDialog *dialog) { chooseFile(dialog, package); });
    press(window, Qt::Key_S, Qt::ControlModifier);
    // The file alone is not enough, since it can exist before the document counts as saved.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(package) && !window->document().isEdited(); }))
        << "not saved";
    // Should a change still be counted after the save (the editor counts
    // some of its changes a moment after the keys), the close asks to save
    // again: saving is the answer that keeps what the journey checks.
    whenShown<QMessageBox>([](QMessageBox *question) {
        // The handler takes the first message box that comes, and button() gives null for one that
        // has no Save button.
        if (QAbstractButton *save = question->button(QMessageBox::Save))
            click(save);
    });
    press(window, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([] { return DocumentController::shared().documentWindows().isEmpty(); }))
        << "the window does not close";

    // This list comes up once the last project window has closed, so the wait above has to come
    // first.
    auto *recent = await<QListWidget>(QStringLiteral("recent-projects"));
    ASSERT_TRUE(recent) << "no recent list";
    ASSERT_TRUE(waitFor([&] { return recent->count() >= 1; }));
    recent->setFocus();
    const QRect row = recent->visualItemRect(recent->item(0));
    // Item 0 is taken to be the project just saved; TearDown clears the recent list, so earlier
    // journeys leave no entries in front of it.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_TRUE(waitFor([] { return DocumentController::shared().documentWindows().size() == 1; }))
        << "the project does not open";
    // The old window is gone, so the pointer is set to the new one before anything else is
    // checked.
    window = DocumentController::shared().documentWindows().first();

    ASSERT_EQ(window->projectView().sidebar().databaseList().count(), 1);
    ASSERT_TRUE(waitFor([&] { return editor(window) != nullptr; }));
    ASSERT_EQ(window->findChildren<QWidget *>(QStringLiteral("editor-tab")).size(), 2);
    // The first tab shows, as in any project that opens; its text and
    // caret are back, and so are the second tab's text and selection.
    auto *text = static_cast<QPlainTextEdit *>(editor(window));
    EXPECT_EQ(text->toPlainText(), first);
    EXPECT_FALSE(text->textCursor().hasSelection());
    EXPECT_EQ(text->textCursor().position(), 3);

    // The count of two tabs was asserted above, so value(1) is not null here.
    QWidget *secondTab = window->findChildren<QWidget *>(QStringLiteral("editor-tab")).value(1);
    QTest::mouseClick(secondTab, Qt::LeftButton, Qt::NoModifier, QPoint(secondTab->width() / 2, secondTab->height() / 2));
    // Each tab shows a different editor object, so a changed pointer is the sign that the switch
    // has happened; `text` must be fetched again after it.
    ASSERT_TRUE(waitFor([&] { return editor(window) && editor(window) != text; }));
    text = static_cast<QPlainTextEdit *>(editor(window));
    EXPECT_EQ(text->toPlainText(), second);
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("name"));
    // The start is checked besides the selected text, which ties the selection to the place where
    // the keys had put it.
    EXPECT_EQ(text->textCursor().selectionStart(), 7);
}

} // namespace journey
