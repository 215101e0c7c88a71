/*
 * Checks how the editor area follows the sidebar selection in a project window, and how typing
 * reaches the document. Selecting a row makes an editor for the first tab of that database, adding
 * a tab if there is none. The editor works on the tab's own SQLEditorContent, so typed text
 * appears there and marks the document as edited. Adding the missing tab does not.
 */
#include "workbench/DatabaseEditorView.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"

#include "database_service/NotificationCenter.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"

#include "support/WorkbenchTestSupport.h"

#include <QListWidget>
#include <QTextCursor>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class DatabaseEditorViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Creates the database file and wraps it in a Database with a new id, using the file name as
    // its name as well. Without `tabs` the database starts with no editor tabs.
    std::shared_ptr<Database> database(const QString &file, SQLEditorContentList tabs = {})
    {
        createDatabase(session.path(file));
        return std::make_shared<Database>(
            std::make_shared<DatabaseContext>(QUrl::fromLocalFile(session.path(file)), file, DatabaseID::create(),
                                              ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
                                              FileMode::requiresSecurityScope),
            std::move(tabs));
    }

    // Makes a tab named "Query" under a new id, holding the given SQL.
    static std::shared_ptr<SQLEditorContent> tab(const QString &sql)
    {
        auto content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query"));
        content->setSql(sql);
        return content;
    }

    // The result of the lookup is dereferenced unchecked, so the window must contain a child
    // called "database-workbench".
    static DatabaseEditorView &editorView(ProjectWindow &window)
    {
        return *window.findChild<DatabaseEditorView *>(QStringLiteral("database-workbench"));
    }

    Session session;
};

TEST_F(DatabaseEditorViewTest, theSelectedDatabaseShowsItsFirstTab)
{
    const auto first = tab(QStringLiteral("SELECT 1;"));
    const auto shop = database(QStringLiteral("shop.sqlite"), {first, tab(QStringLiteral("SELECT 2;"))});
    const auto empty = database(QStringLiteral("empty.sqlite"));
    ProjectWindow *window = session.openWindow(std::make_shared<Project>(DatabaseList{shop, empty}));
    DatabaseEditorView &view = editorView(*window);
    // No row has been selected yet, so there is no editor.
    EXPECT_EQ(view.editor(), nullptr);

    int tabChanges = 0;
    // Counting starts before the first selection, so the zero expected below shows that opening
    // the first editor posts no tab change.
    const NotificationObserver observer = NotificationCenter::instance().observe(
        AppNotifications::editorTabHasChanged, nullptr, [&](const Notification &) { ++tabChanges; });

    QListWidget &list = window->projectView().sidebar().databaseList();
    list.setCurrentRow(0);
    ASSERT_NE(view.editor(), nullptr);
    EXPECT_TRUE(view.editor()->isVisible());
    EXPECT_EQ(view.editor()->textView().toPlainText(), QStringLiteral("SELECT 1;"));
    // Compares shared pointers: the editor must hold the very content object of the tab, not one
    // with equal text.
    EXPECT_EQ(view.editor()->coordinator().configuration().editorContent, first);
    EXPECT_EQ(view.editor()->coordinator().configuration().databaseId, shop->id());
    EXPECT_EQ(tabChanges, 0);

    // A database without tabs gets one, labelled as the tab bar labels it.
    list.setCurrentRow(1);
    // The tab is added to the Database itself, not just shown in the view.
    ASSERT_EQ(empty->editors().size(), 1);
    EXPECT_EQ(empty->editors().first()->label(), QStringLiteral("SQL"));
    EXPECT_TRUE(empty->editors().first()->sql().isEmpty());
    ASSERT_NE(view.editor(), nullptr);
    EXPECT_EQ(view.editor()->coordinator().configuration().editorContent, empty->editors().first());
    // The editor of the other database went away.
    EXPECT_EQ(tabChanges, 1);
    // Adding the tab is no edit of the document.
    EXPECT_FALSE(window->document().isEdited());
}

TEST_F(DatabaseEditorViewTest, typingMarksTheWindowsDocumentEdited)
{
    const auto first = tab(QStringLiteral("SELECT 1;"));
    ProjectWindow *window =
        session.openWindow(std::make_shared<Project>(DatabaseList{database(QStringLiteral("shop.sqlite"), {first})}));
    window->projectView().sidebar().databaseList().setCurrentRow(0);
    drainEvents();
    SQLEditor *editor = editorView(*window).editor();
    ASSERT_NE(editor, nullptr);
    EditorTextView &text = editor->textView();
    QTextCursor caret(text.document());
    // "SELECT 1" is eight characters long, so position 8 lies between the 1 and the semicolon, and
    // typing 0 there gives "SELECT 10;".
    caret.setPosition(8);
    text.setTextCursor(caret);
    QTest::keyClicks(&text, QStringLiteral("0"));
    EXPECT_EQ(first->sql(), QStringLiteral("SELECT 10;"));
    // One key is one change; selecting the database and moving the caret must not have counted as
    // changes.
    EXPECT_EQ(session.host.changesDone, 1);
    EXPECT_TRUE(window->document().isEdited());
}

} // namespace
