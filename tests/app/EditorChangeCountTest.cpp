#include "app/DocumentController.h"
#include "editor/EditorTextView.h"
#include "editor/InstallAutocompleteFactory.h"
#include "project/Database.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "support/GuiTestSupport.h"
#include "workbench/ProjectView.h"
#include "workbench/SidebarView.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTextCursor>
#include <QtTest/QTest>

namespace {

using gui_test::IsolatedSession;

DocumentController &controller()
{
    return DocumentController::shared();
}

// A shown project window whose one database is selected, and its editor.
struct OpenEditor
{
    ProjectWindow *window;
    EditorTextView *text;
};

OpenEditor openEditor(IsolatedSession &session)
{
    // As the program does at start: the workbench needs the completion source.
    installAutocompleteFactory();
    ProjectWindow *window = controller().newDocument(gui_test::shopProject(session, QStringLiteral("SELECT 1;")));
    window->projectView().sidebar().databaseList().setCurrentRow(0);
    // The workbench comes once the connection has been checked.
    test_support::waitFor([window] { return window->findChild<EditorTextView *>(QStringLiteral("sql-editor")); });
    auto *text = window->findChild<EditorTextView *>(QStringLiteral("sql-editor"));
    if (text) {
        QTextCursor caret(text->document());
        caret.setPosition(9);
        text->setTextCursor(caret);
    }
    return {window, text};
}

TEST(EditorChangeCountTest, typingMarksTheDocumentEditedAndAnUndoIsAChangeToo)
{
    IsolatedSession session;
    const OpenEditor editor = openEditor(session);
    ASSERT_NE(editor.text, nullptr);
    ProjectDocument &document = editor.window->document();
    EXPECT_FALSE(document.isEdited());

    QTest::keyClicks(editor.text, QStringLiteral(" "));
    EXPECT_TRUE(document.isEdited());

    // Saved: then undoing the typing changes the text against the package.
    controller().updateChangeCount(&document, DocumentController::ChangeType::cleared);
    ASSERT_FALSE(document.isEdited());
    editor.text->undo();
    EXPECT_EQ(editor.text->toPlainText(), QStringLiteral("SELECT 1;"));
    gui_test::drainEvents();
    EXPECT_TRUE(document.isEdited());
}

TEST(EditorChangeCountTest, anUndoElsewhereLeavesTheDocumentEdited)
{
    IsolatedSession session;
    const OpenEditor editor = openEditor(session);
    ASSERT_NE(editor.text, nullptr);
    QTest::keyClicks(editor.text, QStringLiteral(" "));
    ASSERT_TRUE(editor.window->document().isEdited());

    QLineEdit field;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("abc"));
    field.undo();
    field.undo();
    gui_test::drainEvents();
    EXPECT_TRUE(editor.window->document().isEdited());

    // So closing the window asks about the unsaved SQL.
    session.script.unsavedChanges = UnsavedChangesChoice::cancel;
    EXPECT_FALSE(editor.window->close());
    EXPECT_EQ(session.script.unsavedChangesAsked.size(), 1);
}

} // namespace
