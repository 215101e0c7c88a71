/*
 * Covers the list of SQLite compile options from its strings to the window that shows it, and the
 * menus that lead there. Each "KEY=VALUE" string becomes a row, and the rows fill the window's
 * two-column table. The menu tests pass in callbacks that record what would be opened, so no
 * browser or real window is involved. Closing a window and choosing the options item both finish
 * in the event loop, so the tests drain events before checking the outcome.
 */
#include "common/SettingsSandbox.h"
#include "common/TestApplication.h"
#include "database_service/SQLiteInformation.h"
#include "project/AppSettings.h"
#include "welcome/CompileOptions.h"
#include "welcome/CompileOptionsRow.h"
#include "welcome/CompileOptionsWindow.h"
#include "welcome/HelpCommands.h"
#include "welcome/WindowCommands.h"
#include "widgets/WindowFrameAutosave.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>

#include <QTest>

#include <gtest/gtest.h>

namespace {

class HelpAndCompileOptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("welcome_tests"); }

    // Separators become "-", so a single list comparison covers the grouping as well as the order
    // of the items.
    static QStringList itemTexts(const QMenu &menu)
    {
        QStringList texts;
        for (const QAction *action : menu.actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // Made anew for each test, because closing a window writes its frame to the settings store.
    test_support::SettingsSandbox sandbox;
};

// The cases pin one rule: an option is split only when exactly two non-empty parts lie around its
// equals signs. "A==B" gives A and B since the empty middle part is dropped, whereas "A=B=C" has
// three parts and "A=" just one, so both stay whole as the key with an empty value.
TEST(CompileOptionsRowTest, SplitsAtEqualsIntoKeyAndValue)
{
    const struct {
        const char *option;
        const char *key;
        const char *value;
    } cases[] = {
        {"SQLite version=3.42.0", "SQLite version", "3.42.0"},
        {"DEFAULT_CACHE_SIZE=2000", "DEFAULT_CACHE_SIZE", "2000"},
        {"DEFAULT_LOOKASIDE=1200,102", "DEFAULT_LOOKASIDE", "1200,102"},
        {"DEFAULT_AUTOVACUUM", "DEFAULT_AUTOVACUUM", ""},
        {"A=B=C", "A=B=C", ""},
        {"=A", "=A", ""},
        {"A=", "A=", ""},
        {"A==B", "A", "B"},
    };
    QStringList options;
    for (const auto &c : cases)
        options.append(QString::fromLatin1(c.option));
    const QList<CompileOptionsRow> rows = CompileOptionsRow::rows(options);
    // Must hold before the loop, which indexes `rows` by the positions in `cases`.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rows[i].key, QString::fromLatin1(cases[i].key)) << cases[i].option;
        EXPECT_EQ(rows[i].value, QString::fromLatin1(cases[i].value)) << cases[i].option;
        EXPECT_FALSE(rows[i].id.isNull());
    }
    EXPECT_NE(rows[0].id, rows[1].id);
}

TEST_F(HelpAndCompileOptionsTest, OptionListStartsWithTheVersion)
{
    const QStringList options = CompileOptionsWindow::optionList();
    ASSERT_FALSE(options.isEmpty());
    EXPECT_EQ(options.first(), QStringLiteral("SQLite version=") + *SQLiteInformation::version());
    // After the added version entry, the library's own options follow unchanged and in the same
    // order.
    EXPECT_EQ(options.mid(1), SQLiteInformation::compileOptions());
}

TEST_F(HelpAndCompileOptionsTest, EachOpenMakesANewWindowWithTheTable)
{
    const QStringList options{QStringLiteral("SQLite version=3.42.0"), QStringLiteral("THREADSAFE=1"),
                              QStringLiteral("OMIT_LOAD_EXTENSION")};
    // A QPointer turns null once its window is destroyed, which lets the end of the test see the
    // deletion. Equal options still give two separate windows.
    QPointer<CompileOptionsWindow> first = CompileOptionsWindow::open(options);
    QPointer<CompileOptionsWindow> second = CompileOptionsWindow::open(options);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("SQLite compile options"));
    const QAbstractItemModel *model = first->content()->table()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal), QStringLiteral("Option"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal), QStringLiteral("Value"));
    EXPECT_EQ(model->index(0, 0).data(), QStringLiteral("SQLite version"));
    EXPECT_EQ(model->index(0, 1).data(), QStringLiteral("3.42.0"));
    // An option without an equals sign keeps its row, with an empty value column.
    EXPECT_EQ(model->index(2, 0).data(), QStringLiteral("OMIT_LOAD_EXTENSION"));
    EXPECT_EQ(model->index(2, 1).data(), QString());

    // Closing frees the window and keeps its frame.
    first->close();
    second->close();
    test_support::drainEvents();
    EXPECT_TRUE(first.isNull() && second.isNull());
    EXPECT_TRUE(AppSettings::store()->contains(
        WindowFrameAutosave::settingsKey(QString::fromLatin1(CompileOptionsWindow::frameAutosaveName))));
}

TEST_F(HelpAndCompileOptionsTest, WindowAndHelpMenusInOrder)
{
    QMenuBar bar;
    int welcomeOpened = 0;
    QMenu *window = WindowCommands::install(bar, [&] { ++welcomeOpened; });
    // The menu holds just the welcome item and a separator; its callback runs directly within
    // trigger(), with no event loop turn.
    ASSERT_EQ(window->actions().size(), 2);
    QAction *welcome = window->actions().first();
    EXPECT_EQ(welcome->text(), QStringLiteral("Welcome to Pelorax"));
    EXPECT_EQ(welcome->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+1")));
    EXPECT_TRUE(window->actions().at(1)->isSeparator());
    welcome->trigger();
    EXPECT_EQ(welcomeOpened, 1);

    QList<QUrl> opened;
    QList<QStringList> windows;
    QMenu *help = HelpCommands::install(
        bar, [&](const QUrl &url) { opened.append(url); }, [&](const QStringList &options) { windows.append(options); });
    EXPECT_EQ(itemTexts(*help), (QStringList{"Pelorax Documentation", "Pelorax Changelog", "Provide Feedback", "-",
                                             "SQLite Documentation", "-", "SQLite Compile Time Options"}));
    for (const QAction *action : help->actions())
        EXPECT_TRUE(action->shortcut().isEmpty());
    // Of the seven entries, the two separators and the compile options item are skipped, which
    // leaves four links. They are recorded in menu order, so the SQLite documentation is
    // opened[3].
    for (QAction *action : help->actions()) {
        if (!action->isSeparator() && action->text() != QLatin1String("SQLite Compile Time Options"))
            action->trigger();
    }
    ASSERT_EQ(opened.size(), 4);
    for (const QUrl &url : opened)
        EXPECT_EQ(url.scheme(), QLatin1String("https"));
    EXPECT_EQ(opened[3].host(), QLatin1String("sqlite.org"));

    // The window opens on a later turn of the event loop, one per choice.
    QAction *compileOptions = help->actions().last();
    // Both choices are made before any event is processed: nothing may have opened yet, and after
    // draining there must be two calls, which shows that queued requests are not merged.
    compileOptions->trigger();
    compileOptions->trigger();
    EXPECT_TRUE(windows.isEmpty());
    test_support::drainEvents();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0], CompileOptionsWindow::optionList());
}

TEST_F(HelpAndCompileOptionsTest, EscapeAndCtrlWCloseTheWindow)
{
    // QKeySequence::Close stands for the platform's standard close shortcut, so the actual keys
    // can differ between systems.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        QPointer<CompileOptionsWindow> window = CompileOptionsWindow::open({QStringLiteral("THREADSAFE=1")});
        ASSERT_TRUE(window);
        QApplication::setActiveWindow(window);
        // Shortcuts are matched against the active window, so keys sent before activation could go
        // unnoticed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The keys go to the table rather than the window, which shows that they still close it
        // when aimed at the inner widget.
        QTest::keySequence(window->content()->table(), keys);
        test_support::drainEvents();
        EXPECT_TRUE(window.isNull()) << keys.toString().toStdString();
        // Does nothing once the window is gone, as the pointer is null by then; if the keys had no
        // effect, it frees the window before the next round.
        delete window;
    }
}

} // namespace
