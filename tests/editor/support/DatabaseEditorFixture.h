#pragma once

#include "support/EditorTestSupport.h"
#include "support/EditorWidgetTestSupport.h"

#include "database_service/DatabaseMetadataService.h"
#include "editor/AutocompleteDataSource.h"
#include "editor/EditorTextView.h"
#include "project/SheetNavigator.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <string>

namespace editor_widget_test {

// An editor bound to a real database file with the schema `schema`, its
// completion vocabulary and a sheet navigator of its own.
class DatabaseEditorTest : public EditorWidgetTest
{
protected:
    void openDatabase(const std::string &schema)
    {
        m_path = m_folder.filePath(QStringLiteral("shop.sqlite"));
        editor_test::execute(m_path, schema);
        m_service = editor_test::openService(m_path);
        source = std::make_shared<AutocompleteDataSource>(m_service->metadata());
        ASSERT_TRUE(waitFor([&] { return !source->isLoading(); }));
    }

    // A shown and active editor of `sql`, its text parsed and coloured, the
    // caret at `caret` (the end for -1).
    std::unique_ptr<SQLEditor> openDatabaseEditor(const QString &sql, int caret = -1)
    {
        SQLEditorConfiguration configuration;
        configuration.editorContent = tab(sql);
        configuration.databaseId = m_service->metadata()->id();
        configuration.autocompleteDS = source;
        configuration.sheetNavigator = &navigator;
        configuration.noteChangeDone = [this] { ++changesDone; };
        EXPECT_TRUE(waitForHighlightQuery());
        auto editor = std::make_unique<SQLEditor>(std::move(configuration));
        editor->resize(600, 400);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        drainEvents();
        EXPECT_TRUE(waitFor([&] { return editor->coordinator().syntaxTree().isCurrent(); }));
        drainEvents();
        QTextCursor cursor(editor->textView().document());
        cursor.movePosition(QTextCursor::End);
        if (caret >= 0)
            cursor.setPosition(caret);
        editor->textView().setTextCursor(cursor);
        drainEvents();
        return editor;
    }

    // The middle of the character at `position`, in viewport coordinates.
    static QPoint pointOf(const EditorTextView &view, int position)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        const QRect before = view.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = view.cursorRect(cursor);
        return {(before.left() + after.left()) / 2, before.center().y()};
    }

    // The colour format drawn over the character at `position`; empty for
    // none.
    static QTextCharFormat formatAt(const EditorTextView &view, int position)
    {
        const QTextBlock block = view.document()->findBlock(position);
        const int at = position - block.position();
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.start <= at && at < range.start + range.length)
                return range.format;
        }
        return {};
    }

    std::shared_ptr<AutocompleteDataSource> source;
    SheetNavigator navigator;

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::shared_ptr<DefaultDatabaseService> m_service;
};

} // namespace editor_widget_test
