#include "SQLEditorCoordinator.h"

#include "AutocompleteDataSource.h"
#include "AutocompleteWindowController.h"
#include "DocumentTextStorage.h"
#include "EditorDocumentLayout.h"
#include "EditorSignpost.h"
#include "EditorTextView.h"
#include "SyntaxAttributes.h"
#include "TextModel.h"
#include "UnquotedIdentifier.h"
#include "database_service/NotificationCenter.h"
#include "project/AppColor.h"
#include "project/AppLogging.h"
#include "project/AppNotifications.h"
#include "project/Debouncer.h"
#include "project/EditorStyle.h"
#include "sqlparser/DefaultSQLHighlights.h"

#include <QEvent>
#include <QTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// True when the word at `wordStart` stands where SQL names a table: right
// after FROM, JOIN, INTO, UPDATE or TABLE.
bool namesATable(const QString &text, qsizetype wordStart)
{
    qsizetype end = wordStart;
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end == wordStart)
        return false;
    qsizetype start = end;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    const QStringView before = QStringView(text).mid(start, end - start);
    for (const auto keyword : {u"FROM", u"JOIN", u"INTO", u"UPDATE", u"TABLE"}) {
        if (before.compare(QStringView(keyword), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The document's text of [from, from + length) with "\n" between blocks.
QString documentText(QTextDocument &document, int from, int length)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

SQLEditorCoordinator::SQLEditorCoordinator(SQLEditorConfiguration configuration, QObject *parent)
    : QObject(parent)
    , m_configuration(std::move(configuration))
    , m_syntaxTree(std::make_unique<SyntaxTreeUpdater>())
    , m_autocompleteDebouncer(new Debouncer(autocompleteInterval, this))
{
    makeHighlighter();
    connect(m_syntaxTree.get(), &SyntaxTreeUpdater::treeUpdated, this, [this] {
        highlightVisibleRange();
        // The new tree may tell the statement otherwise than the shifted one
        // or the semicolons did; a text the editor put in is focused now.
        if (!m_updatingView && m_syntaxTree->isCurrent())
            focusStatement();
    });
    // Names of tables and views are told apart by the schema, which may come
    // after the first colours.
    if (const auto &source = m_configuration.autocompleteDS)
        connect(source.get(), &AutocompleteDataSource::schemaLoaded, this, &SQLEditorCoordinator::highlightVisibleRange);
}

SQLEditorCoordinator::~SQLEditorCoordinator() = default;

void SQLEditorCoordinator::makeHighlighter()
{
    std::function<bool(const QString &)> isEntity;
    if (const auto source = m_configuration.autocompleteDS) {
        // Held weakly: the highlighter never keeps the database's source
        // alive.
        // The name as written, quotes and all: the table it stands for is
        // the one that must exist.
        isEntity = [weak = std::weak_ptr<AutocompleteDataSource>(source)](const QString &written) {
            const auto strong = weak.lock();
            return strong && written.size() <= AutocompleteDataSource::entityTextLimit &&
                   strong->isEntityName(unquotedIdentifier(written));
        };
    }
    m_highlighter = std::make_unique<DefaultSQLHighlights>(
        SyntaxAttributes::provider(std::move(isEntity), AppColor::currentScheme()));
    m_formats = CharFormatCache();
}

void SQLEditorCoordinator::setTextView(EditorTextView *textView)
{
    if (m_textView || !textView)
        return;
    m_textView = textView;
    takeWholeText();
    QTextDocument *document = textView->document();
    connect(document, &QTextDocument::contentsChange, this, &SQLEditorCoordinator::contentsChange);
    connect(textView, &QPlainTextEdit::cursorPositionChanged, this, &SQLEditorCoordinator::textViewDidChangeSelection);
    connect(textView, &QPlainTextEdit::selectionChanged, this, &SQLEditorCoordinator::textViewDidChangeSelection);
    textView->installEventFilter(this);
}

void SQLEditorCoordinator::subscribe()
{
    NotificationCenter &center = NotificationCenter::instance();
    m_observers.push_back(center.observe(AppNotifications::editorTabHasChanged, this, [this](const Notification &) {
        if (m_completionPopup && m_completionPopup->isVisible())
            m_completionPopup->close();
    }));
    m_observers.push_back(
        center.observe(AppNotifications::schemaMightHaveChanged, this, [this](const Notification &notification) {
            const QVariant id = notification.userInfo.value(AppNotifications::databaseIdKey);
            if (id.metaType() == QMetaType::fromType<DatabaseID>() &&
                id.value<DatabaseID>() == m_configuration.databaseId)
                highlightVisibleRange();
        }));
}

std::optional<TextRange> SQLEditorCoordinator::focusRange() const
{
    if (m_focusMark.isNull() || !m_focusMark.hasSelection())
        return std::nullopt;
    return TextRange{quint64(m_focusMark.selectionStart()),
                     quint64(m_focusMark.selectionEnd() - m_focusMark.selectionStart())};
}

CompletionPopup *SQLEditorCoordinator::completionPopup()
{
    if (!m_completionPopup) {
        if (!m_ownPopup)
            m_ownPopup = new AutocompleteWindowController(this);
        m_completionPopup = m_ownPopup;
    }
    return m_completionPopup;
}

QList<Autocomplete::Item> SQLEditorCoordinator::completionItems(EditorTextView &textView, CompletionInvoked invoked)
{
    // An explicit request replaces whatever the pause after typing would
    // have asked for.
    if (invoked == CompletionInvoked::shortcut)
        cancelPendingCompletion();
    m_shownInvocation = invoked;
    const auto caret = TextModel::caretLocation(textView.selectedRanges());
    const auto &source = m_configuration.autocompleteDS;
    if (!caret || !source || &textView != m_textView)
        return {};
    const std::optional<TextRange> wordRange = TextModel::wordEndingAt(m_text, *caret);
    const std::optional<QString> word =
        wordRange ? std::optional(m_text.mid(qsizetype(wordRange->location), qsizetype(wordRange->length)))
                  : std::nullopt;
    if (invoked == CompletionInvoked::shortcut) {
        QList<Autocomplete::Suggestion> entities = source->entities();
        if (!word)
            return Autocomplete::makeItems(entities, QString());
        const QString prefix = word->toUpper();
        entities.removeIf([&prefix](const Autocomplete::Suggestion &entity) {
            return !entity.text.toUpper().startsWith(prefix);
        });
        return Autocomplete::makeItems(entities, *word);
    }
    if (!word)
        return {};
    QList<Autocomplete::Suggestion> suggestions = source->suggestions(*word);
    // Where a table's name is expected, tables and views come first.
    if (namesATable(m_text, qsizetype(wordRange->location)))
        std::stable_partition(suggestions.begin(), suggestions.end(), [](const Autocomplete::Suggestion &suggestion) {
            return suggestion.type == Autocomplete::ItemType::table || suggestion.type == Autocomplete::ItemType::view;
        });
    return Autocomplete::makeItems(suggestions, *word);
}

void SQLEditorCoordinator::insertCompletion(EditorTextView &textView, const Autocomplete::Item &item)
{
    const auto caret = TextModel::caretLocation(textView.selectedRanges());
    if (!caret || &textView != m_textView)
        return;
    // The word the item was offered for, which ends at the caret.
    TextRange replaced{quint64(*caret), 0};
    if (!item.fragment.isEmpty()) {
        const auto word = TextModel::wordEndingAt(m_text, *caret);
        if (!word || QStringView(m_text).mid(qsizetype(word->location), qsizetype(word->length)) != item.fragment)
            return;
        replaced = *word;
    }
    QTextCursor cursor(textView.document());
    cursor.setPosition(int(replaced.location));
    cursor.setPosition(int(replaced.location + replaced.length), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(item.replacementString);
    cursor.endEditBlock();
    textView.setTextCursor(cursor);
}

void SQLEditorCoordinator::dismissCompletion()
{
    cancelPendingCompletion();
    if (m_completionPopup && m_completionPopup->isVisible())
        m_completionPopup->close();
}

void SQLEditorCoordinator::cancelPendingCompletion()
{
    m_autocompleteDebouncer->handler = nullptr;
    if (QTimer *timer = m_autocompleteDebouncer->timer())
        timer->stop();
}

void SQLEditorCoordinator::clickedOnLink(EditorTextView &, const QString &link, TextRange range)
{
    if (link != QLatin1String(SyntaxAttributes::openTableLink) || !m_configuration.sheetNavigator)
        return;
    const auto length = quint64(m_text.size());
    if (range.location > length || range.length > length - range.location)
        return;
    const QString written = m_text.mid(qsizetype(range.location), qsizetype(range.length));
    m_configuration.sheetNavigator->setSheetDestination(
        SheetNavigator::Destination::standaloneQueryResult(unquotedIdentifier(written)));
}

void SQLEditorCoordinator::visibleRangeDidChange()
{
    highlightVisibleRange();
}

bool SQLEditorCoordinator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)) {
        makeHighlighter();
        highlightVisibleRange();
    }
    return QObject::eventFilter(watched, event);
}

void SQLEditorCoordinator::takeWholeText()
{
    QTextDocument &document = *m_textView->document();
    m_text = documentText(document, 0, document.characterCount() - 1);
    m_syntaxTree->resetText(m_text);
}

// Every change of the document's text arrives here, while the document is
// still being edited: the text is brought up to date at once, the syntax
// tree is told, and the tab and the document learn of an edit by the user.
// Colouring and the statement focus follow once the edit is complete.
void SQLEditorCoordinator::contentsChange(int position, int /*removed*/, int added)
{
    if (!m_textView)
        return;
    QTextDocument &document = *m_textView->document();
    const qsizetype oldLength = m_text.size();
    const qsizetype newLength = document.characterCount() - 1;
    // The document may report a range that reaches over the end of its last
    // line, and more than it changed: only the lengths tell what was removed.
    const qsizetype inserted = std::clamp<qsizetype>(added, 0, std::max<qsizetype>(newLength - position, 0));
    const qsizetype taken = inserted - (newLength - oldLength);
    if (position < 0 || taken < 0 || position + taken > oldLength) {
        takeWholeText();
    } else {
        const QString insertedText = documentText(document, position, int(inserted));
        // A change of formats only; the text is the same.
        if (taken == inserted && QStringView(m_text).mid(position, taken) == insertedText)
            return;
        if (position == 0 && taken == oldLength && inserted == newLength) {
            m_text = insertedText;
            m_syntaxTree->resetText(m_text);
        } else {
            // Within one line the colours move with the text until the new
            // tree colours it again.
            auto *layout = qobject_cast<EditorDocumentLayout *>(document.documentLayout());
            if (layout && !insertedText.contains(u'\n') && !QStringView(m_text).mid(position, taken).contains(u'\n'))
                layout->expectEdit(position, int(taken), int(inserted));
            m_text.replace(position, taken, insertedText);
            m_syntaxTree->edit(position, taken, inserted, m_text);
        }
    }
    ++m_editCount;
    // The editor's own updates touch neither the tab nor the document; the
    // statement focus follows them once their tree is back.
    if (m_updatingView)
        return;
    m_lastChangeDelta = newLength - oldLength;
    m_editWasUndo = m_editWasUndo || m_textView->undoingOrRedoing();
    textDidChange();
    if (!m_afterEditPending) {
        m_afterEditPending = true;
        QMetaObject::invokeMethod(this, &SQLEditorCoordinator::afterEdit, Qt::QueuedConnection);
    }
}

void SQLEditorCoordinator::textDidChange()
{
    EditorSignpost signpost(coordinatorSignposts(), "textDidChange");
    const auto &content = m_configuration.editorContent;
    if (content) {
        // The selection first: observers of the text find the caret that
        // goes with it.
        const QList<TextRange> ranges = m_textView->selectedRanges();
        if (content->selectedRanges() != ranges)
            content->setSelectedRanges(ranges);
        if (content->sql() != m_text)
            content->setSql(m_text);
    }
    if (m_configuration.noteChangeDone)
        m_configuration.noteChangeDone();
}

void SQLEditorCoordinator::afterEdit()
{
    m_afterEditPending = false;
    if (!m_textView)
        return;
    // An edit that left the caret where it was (a forward delete) moved no
    // selection; the statement around it may have changed all the same.
    textViewDidChangeSelection();
}

void SQLEditorCoordinator::textViewDidChangeSelection()
{
    if (m_updatingView || !m_textView)
        return;
    const QList<TextRange> ranges = m_textView->selectedRanges();
    // The view tells of one change through several signals.
    if (ranges == m_handledRanges && m_editCount == m_handledEdit)
        return;
    m_handledRanges = ranges;
    m_handledEdit = m_editCount;

    if (const auto &content = m_configuration.editorContent)
        content->setSelectedRanges(ranges);

    if (m_editWasUndo) {
        // An undo or redo is no typing: it never asks for completion.
        dismissCompletion();
    } else if (m_completionPopup && m_completionPopup->isVisible()) {
        // The open list follows the caret as the request that opened it.
        m_textView->complete(m_shownInvocation);
    } else if (m_lastChangeDelta != 0) {
        m_autocompleteDebouncer->handler = [guard = QPointer<SQLEditorCoordinator>(this)] {
            if (guard)
                guard->requestCompletionIfWord();
        };
        m_autocompleteDebouncer->renewInterval();
    }

    focusStatement();
    m_lastChangeDelta = 0;
    m_editWasUndo = false;
}

void SQLEditorCoordinator::requestCompletionIfWord()
{
    if (!m_textView)
        return;
    const auto caret = TextModel::caretLocation(m_textView->selectedRanges());
    if (caret && TextModel::wordEndingAt(m_text, *caret))
        m_textView->complete(CompletionInvoked::other);
}

void SQLEditorCoordinator::focusStatement()
{
    if (!m_textView)
        return;
    const QList<TextRange> ranges = m_textView->selectedRanges();
    if (ranges.isEmpty()) {
        setFocus(std::nullopt);
        return;
    }
    const TextRange &first = ranges.first();
    if (first.length >= 1) {
        setFocus(first);
        return;
    }
    // The one lookup for both the mark and the statement that runs.
    const TsTree *tree = m_syntaxTree->tree() ? &*m_syntaxTree->tree() : nullptr;
    setFocus(TextModel::statementAtCaret(tree, m_text, qsizetype(first.location)));
}

void SQLEditorCoordinator::setFocus(std::optional<TextRange> range)
{
    const qsizetype length = m_text.size();
    if (range && (range->location > quint64(length) || range->length > quint64(length) - range->location))
        range.reset();

    const QString statement =
        range ? m_text.mid(qsizetype(range->location), qsizetype(range->length)) : QString();
    if (statement != m_focusedStatement) {
        m_focusedStatement = statement;
        emit focusedStatementChanged(m_focusedStatement);
    }

    if (range && range->length == 0)
        range.reset();
    if (focusRange() == range)
        return;
    QList<QTextEdit::ExtraSelection> selections;
    if (range) {
        m_focusMark = QTextCursor(m_textView->document());
        m_focusMark.setPosition(int(range->location));
        m_focusMark.setPosition(int(range->location + range->length), QTextCursor::KeepAnchor);
        QTextEdit::ExtraSelection mark;
        mark.cursor = m_focusMark;
        mark.format.setBackground(EditorStyle::statementFocusColor());
        selections.append(mark);
    } else {
        m_focusMark = QTextCursor();
    }
    m_textView->setExtraSelections(selections);
}

void SQLEditorCoordinator::highlightVisibleRange()
{
    // A tree that has not caught up with the text would colour by its old
    // structure; the parse under way colours the text when it comes back.
    if (!m_textView || !m_syntaxTree->isCurrent() || !m_highlighter->hasQuery())
        return;
    const TextRange visible = m_textView->visibleRange();
    // A screenful above and below, so that a short scroll shows coloured
    // text before the pause that colours it.
    const auto length = quint64(m_text.size());
    const quint64 start = visible.location > visible.length ? visible.location - visible.length : 0;
    const quint64 end = std::min(length, visible.location + 2 * visible.length);
    if (start >= end)
        return;
    m_highlighter->setTree(m_syntaxTree->tree()->copy());
    const Utf16Range lines{start, end - start};
    DocumentTextStorage storage(*m_textView->document(), m_text, m_formats, lines);
    if (const auto error = m_highlighter->applyHighlightsForChanges(storage, lines))
        qCCritical(editorLog) << "Failed to apply syntax highlighting:" << QString::fromStdString(error->message);
}
