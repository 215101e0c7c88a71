#pragma once

#include "database_service/DatabaseID.h"
#include "project/SheetNavigator.h"
#include "project/SQLEditorContent.h"

#include <QPointer>

#include <functional>
#include <memory>

class AutocompleteDataSource;

// What one SQL editor is bound to: the tab it shows and edits, the
// database it belongs to, and what it reaches of its window. GUI thread.
struct SQLEditorConfiguration
{
    // The tab's text, selection and scroll position.
    std::shared_ptr<SQLEditorContent> editorContent;
    // The database of the tab; notifications about it concern the editor.
    DatabaseID databaseId;
    // True: the text can be selected but not edited.
    bool isReadOnly = false;
    // The completion vocabulary of the database; none in read-only editors.
    std::shared_ptr<AutocompleteDataSource> autocompleteDS;
    // The window's sheet router, for opening a table's content.
    QPointer<SheetNavigator> sheetNavigator;
    // Counts one change done on the document the editor belongs to, which
    // marks it edited. Called for every edit of the text by the user (an
    // undo and a redo included); empty in editors that change no document.
    std::function<void()> noteChangeDone;
};
