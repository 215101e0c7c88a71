/*
 * Ties one tab's content to one text view through a coordinator that holds its own copy of the
 * text. Construction wires the three together, shows the text through updateView and leaves
 * restore to the event loop. Afterwards the tab's sqlChanged leads back to updateView, which
 * writes to the view only what differs, while the coordinator is told that this is no edit by the
 * user.
 */
#include "SQLEditor.h"

#include "EditorSignpost.h"
#include "EditorText.h"
#include "EditorTextView.h"
#include "EditorView.h"
#include "SQLEditorCoordinator.h"
#include "project/AppSettings.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

SQLEditor::SQLEditor(SQLEditorConfiguration configuration, QWidget *parent)
    : QWidget(parent)
{
    EditorSignpost signpost(editorSignposts(), "makeNSView");
    const bool isReadOnly = configuration.isReadOnly;
    m_coordinator = new SQLEditorCoordinator(std::move(configuration), this);
    m_editorView = new EditorView(isReadOnly, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editorView);

    m_editorView->setDelegate(m_coordinator);
    m_coordinator->setTextView(&m_editorView->textView());
    m_coordinator->subscribe();
    connect(m_coordinator, &SQLEditorCoordinator::focusedStatementChanged, this, &SQLEditor::focusedStatementChanged);
    followContent();
    // After the first update below has put the text in.
    QTimer::singleShot(0, this, &SQLEditor::restore);
    signpost.end();
    updateView();
}

SQLEditor::~SQLEditor()
{
    // The children are deleted later, in the base destructor, the coordinator before the view
    // because it was created first; the view must not keep a pointer to it.
    m_editorView->setDelegate(nullptr);
}

EditorTextView &SQLEditor::textView() const
{
    return m_editorView->textView();
}

const QString &SQLEditor::focusedStatement() const
{
    return m_coordinator->focusedStatement();
}

void SQLEditor::dismissCompletion()
{
    m_coordinator->dismissCompletion();
}

void SQLEditor::setConfiguration(SQLEditorConfiguration configuration)
{
    // Compared before the coordinator takes the new configuration, which would otherwise be held
    // against itself.
    const bool sameContent = configuration.editorContent == m_coordinator->configuration().editorContent;
    m_coordinator->setConfiguration(std::move(configuration));
    if (!sameContent)
        followContent();
    updateView();
}

void SQLEditor::followContent()
{
    // Without this, text changes in the previous tab would go on calling updateView.
    disconnect(m_contentConnection);
    if (const auto &content = m_coordinator->configuration().editorContent)
        m_contentConnection = connect(content.get(), &SQLEditorContent::sqlChanged, this, &SQLEditor::updateView);
}

bool SQLEditor::contentDiffers() const
{
    EditorSignpost signpost(editorSignposts(), "contentDiffers");
    const auto &content = m_coordinator->configuration().editorContent;
    const QString &shown = m_coordinator->text();
    // Stays true when there is no tab; updateView returns before asking in that case.
    bool differs = true;
    if (content) {
        const QString &sql = content->sql();
        // The user's typing hands the tab the view's own text.
        differs = !(sql.constData() == shown.constData() && sql.size() == shown.size()) &&
                  EditorText::shownText(sql) != shown;
    }
    signpost.end(QStringLiteral("res: %1").arg(differs));
    return differs;
}

void SQLEditor::updateView()
{
    EditorSignpost signpost(editorSignposts(), "updateNSView");
    // While this is set the coordinator still follows the document's text, but neither writes to
    // the tab nor calls noteChangeDone. The guard clears it on the early returns too.
    m_coordinator->setUpdatingView(true);
    const auto done = qScopeGuard([this] { m_coordinator->setUpdatingView(false); });
    const auto content = m_coordinator->configuration().editorContent;
    if (!content)
        return;
    if (contentDiffers())
        textView().setPlainText(content->sql());
    if (content->selectedRanges().isEmpty())
        return;
    // The coordinator has taken in the new text by now, through the document's change signal, so
    // its length is that of the text shown.
    const QList<TextRange> stored =
        EditorText::shownRanges(content->sql(), content->selectedRanges(), m_coordinator->text().size());
    // The view shows one selection: the first stored range.
    if (!stored.isEmpty() && stored.first() != textView().selectedRanges().first())
        textView().setSelectedRanges(stored);
}

void SQLEditor::restore()
{
    EditorTextView &view = textView();
    view.setFocus(Qt::OtherFocusReason);
    const auto &content = m_coordinator->configuration().editorContent;
    if (content && !content->selectedRanges().isEmpty()) {
        const QList<TextRange> stored =
            EditorText::shownRanges(content->sql(), content->selectedRanges(), m_coordinator->text().size());
        // updateView may have set this selection already, in which case no change is signalled
        // here; the direct call below focuses the statement either way.
        view.setSelectedRanges(stored);
    }
    // The statement at the restored caret is the focused one from the start.
    m_coordinator->textViewDidChangeSelection();
    if (AppSettings::dontScrollEditorCursorLocationIntoView())
        return;
    // A plain text edit's vertical scroll bar counts lines, not pixels, so the line number of the
    // caret's block serves as its value.
    view.verticalScrollBar()->setValue(view.textCursor().block().firstLineNumber());
    view.horizontalScrollBar()->setValue(0);
}
