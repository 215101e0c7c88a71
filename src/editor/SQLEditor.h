#pragma once

#include "SQLEditorConfiguration.h"

#include <QMetaObject>
#include <QWidget>

class EditorTextView;
class EditorView;
class SQLEditorCoordinator;

// The SQL editor of one tab: the host view with its text view, and the
// coordinator that keeps the tab, the document and the focused statement in
// step with what the user does.
//
// The editor shows the tab's text and, once the event loop has turned,
// takes the keyboard focus, restores the tab's stored selection (clamped to
// the text; ranges beyond its end are dropped) and scrolls the caret's line
// to the top unless the setting "flags.editor.scrollview.dont-scroll-cursor-
// into-view" is set. Each later change of the tab's text from elsewhere is
// shown at once, also one that keeps the text's length; the user's own
// typing is already in the view and is left alone, with its selection and
// undo history. GUI thread.
class SQLEditor : public QWidget
{
    Q_OBJECT

public:
    explicit SQLEditor(SQLEditorConfiguration configuration, QWidget *parent = nullptr);
    ~SQLEditor() override;

    // Replaces the configuration and brings the view up to date with it.
    void setConfiguration(SQLEditorConfiguration configuration);
    // Puts the tab's text into the view when it differs from the view's,
    // then the tab's stored selection when it differs from the view's.
    void updateView();
    // True when the tab is gone or its text is not the text shown.
    [[nodiscard]] bool contentDiffers() const;

    // The statement the run command runs: the text of the focused
    // statement, empty for none.
    [[nodiscard]] const QString &focusedStatement() const;
    // Closes the completion list and drops a pending request for it.
    void dismissCompletion();

    [[nodiscard]] EditorView &editorView() const noexcept { return *m_editorView; }
    [[nodiscard]] EditorTextView &textView() const;
    [[nodiscard]] SQLEditorCoordinator &coordinator() const noexcept { return *m_coordinator; }

signals:
    void focusedStatementChanged(const QString &statement);

private:
    void followContent();
    void restore();

    SQLEditorCoordinator *m_coordinator;
    EditorView *m_editorView;
    QMetaObject::Connection m_contentConnection;
};
