/*
 * Searches a copy of the text on the thread pool and steps through, marks and replaces what was
 * found. Input reaches startSearch, whose worker hands the match positions to takeResult; that
 * carries out the waiting step and refreshes marks and count. The positions in m_matches must be
 * ascending, since they are looked up by binary search, and each match is as long as m_needle.
 * While m_searching is set, m_matches still belongs to an earlier search, so the methods that pair
 * the two wait or return. Members are touched on the GUI thread only.
 */
#include "FindBar.h"

#include "EditorTextView.h"
#include "project/GuardedFuture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace {

using Matches = std::shared_ptr<const std::vector<qsizetype>>;

QString shortcutText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QToolButton *makeToggle(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *toggle = new QToolButton(parent);
    toggle->setText(text);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setObjectName(objectName);
    return toggle;
}

// The background of a match that is not the selected one.
QColor markColour()
{
    return QColor(255, 196, 0, 110);
}

} // namespace

FindBar::FindBar(EditorTextView &textView, QWidget *parent)
    : QWidget(parent)
    , m_textView(textView)
    , m_field(new QLineEdit(this))
    , m_count(new QLabel(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_caseSensitive(makeToggle(tr("Match Case"), QStringLiteral("find-case-sensitive"), this))
    , m_wholeWord(makeToggle(tr("Whole Words"), QStringLiteral("find-whole-word"), this))
    , m_done(new QToolButton(this))
    , m_replaceRow(new QWidget(this))
    , m_replaceField(new QLineEdit(m_replaceRow))
    , m_replace(new QPushButton(tr("Replace"), m_replaceRow))
    , m_replaceAll(new QPushButton(tr("Replace All"), m_replaceRow))
{
    setObjectName(QStringLiteral("find-bar"));
    setAutoFillBackground(true);
    m_field->setObjectName(QStringLiteral("find-field"));
    m_field->setPlaceholderText(tr("Find"));
    m_field->setClearButtonEnabled(true);
    m_replaceField->setObjectName(QStringLiteral("replace-field"));
    m_replaceField->setPlaceholderText(tr("Replace"));
    m_count->setObjectName(QStringLiteral("find-count"));
    // Room for four digits on either side, so that the buttons beside the label do not shift as
    // the count changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000 of 0000")));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_previous->setArrowType(Qt::UpArrow);
    m_previous->setAutoRaise(true);
    m_previous->setToolTip(tr("Previous Match (%1)").arg(shortcutText(QKeySequence(Qt::SHIFT | Qt::Key_F3))));
    m_next->setArrowType(Qt::DownArrow);
    m_next->setAutoRaise(true);
    m_next->setToolTip(tr("Next Match (%1)").arg(shortcutText(QKeySequence(Qt::Key_F3))));
    m_done->setText(tr("Done"));
    m_done->setAutoRaise(true);
    m_done->setToolTip(shortcutText(QKeySequence(Qt::Key_Escape)));

    auto *findRow = new QHBoxLayout;
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(m_field, 1);
    findRow->addWidget(m_count);
    findRow->addWidget(m_previous);
    findRow->addWidget(m_next);
    findRow->addWidget(m_caseSensitive);
    findRow->addWidget(m_wholeWord);
    findRow->addWidget(m_done);
    auto *replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->addWidget(m_replaceField, 1);
    replaceRow->addWidget(m_replace);
    replaceRow->addWidget(m_replaceAll);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(4);
    rows->addLayout(findRow);
    rows->addWidget(m_replaceRow);
    m_replaceRow->hide();

    // A changed search text or option looks again from m_anchor, not from the match selected at
    // present.
    connect(m_field, &QLineEdit::textChanged, this, [this] { startSearch(Step::first); });
    connect(m_caseSensitive, &QToolButton::toggled, this, [this] { startSearch(Step::first); });
    connect(m_wholeWord, &QToolButton::toggled, this, [this] { startSearch(Step::first); });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_done, &QToolButton::clicked, this, &FindBar::close);
    connect(m_replace, &QPushButton::clicked, this, &FindBar::replaceCurrent);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(m_textView.document(), &QTextDocument::contentsChange, this, &FindBar::textChanged);
    connect(m_textView.verticalScrollBar(), &QScrollBar::valueChanged, this, &FindBar::updateMarks);
    connect(m_textView.horizontalScrollBar(), &QScrollBar::valueChanged, this, &FindBar::updateMarks);
    m_field->installEventFilter(this);
    m_replaceField->installEventFilter(this);
    updateCount();
}

// The worker may outlive the bar. It shares ownership of the flag and has its own copies of text,
// needle and options, so raising the flag is enough and nothing is waited for.
FindBar::~FindBar()
{
    if (m_stop)
        m_stop->store(true);
}

bool FindBar::isReplacing() const
{
    return !m_replaceRow->isHidden();
}

void FindBar::open(bool replacing)
{
    const QTextCursor cursor = m_textView.textCursor();
    m_anchor = cursor.selectionStart();
    const QString selected = cursor.selectedText();
    // Read before show(), which would make it true in every case.
    const bool wasVisible = isVisible();
    m_replaceRow->setVisible(replacing && !m_textView.isReadOnly());
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    // selectedText() separates lines with the paragraph separator, so a selection across lines is
    // not taken as search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && selected != m_field->text()) {
        // The selection is a match of itself: it stays selected.
        const QSignalBlocker quiet(m_field);
        m_field->setText(selected);
        startSearch(Step::none);
    } else if (!wasVisible) {
        // close() took the marks away and the text may have changed since, so a bar that reappears
        // searches again. One already open with the same search text keeps its result.
        startSearch(Step::none);
    }
    m_field->selectAll();
}

void FindBar::close()
{
    if (m_stop)
        m_stop->store(true);
    // A result already on its way now carries an old generation and is dropped by takeResult. That
    // method then never gets to clear m_searching, so it is cleared here. m_matches is kept, and
    // step() can go on with it while the bar is hidden.
    ++m_generation;
    m_searching = false;
    m_pending = Step::none;
    hide();
    m_markCount = 0;
    m_textView.setFindMarks({});
    m_textView.setFocus(Qt::OtherFocusReason);
}

void FindBar::findNext()
{
    step(Step::next);
}

void FindBar::findPrevious()
{
    step(Step::previous);
}

void FindBar::replaceCurrent()
{
    if (m_textView.isReadOnly() || m_searching)
        return;
    // Without a selected match the first press only selects one, and the next press replaces it.
    if (!selectedMatch()) {
        findNext();
        return;
    }
    QTextCursor cursor = m_textView.textCursor();
    // Keeps textChanged from queueing a search of its own; the one started below covers this edit.
    m_changingText = true;
    cursor.beginEditBlock();
    cursor.insertText(m_replaceField->text());
    cursor.endEditBlock();
    m_changingText = false;
    m_textView.setTextCursor(cursor);
    // The next search begins behind the inserted text, so a replacement that contains the needle
    // is not matched again. Replacing "a" at 10 with "aa" puts the anchor at 12.
    m_anchor = cursor.position();
    startSearch(Step::first);
}

void FindBar::replaceAll()
{
    if (m_textView.isReadOnly())
        return;
    if (m_searching) {
        // The positions are not known yet; takeResult runs the replacement once they are. A later
        // step request made during the search takes its place.
        m_pending = Step::replaceAll;
        return;
    }
    applyReplaceAll();
}

void FindBar::applyReplaceAll()
{
    if (!m_matches || m_matches->empty() || m_needle.isEmpty())
        return;
    const QString replacement = m_replaceField->text();
    const auto length = int(m_needle.size());
    QTextCursor cursor(m_textView.document());
    m_changingText = true;
    // With matches at 0 and 10, a needle of 3 and a replacement of 5 characters, going forwards
    // would move the second match to 12 before it was reached. The edit block joins the changes
    // into one undo step.
    cursor.beginEditBlock();
    // From the end, so that the places before stay as they were found.
    for (auto match = m_matches->rbegin(); match != m_matches->rend(); ++match) {
        cursor.setPosition(int(*match));
        cursor.setPosition(int(*match) + length, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    m_changingText = false;
    // The match replaced last is the first in the text, so the caret ends up behind that one.
    m_textView.setTextCursor(cursor);
    m_anchor = cursor.position();
    startSearch(Step::none);
}

QString FindBar::countText() const
{
    return m_count->text();
}

qsizetype FindBar::matchCount() const
{
    return m_matches ? qsizetype(m_matches->size()) : 0;
}

// A hidden bar ignores changes; step() notices them later by comparing revisions.
void FindBar::textChanged()
{
    if (m_changingText || isHidden() || m_researchPending)
        return;
    // Once the edit is complete and its text taken by the editor; a burst of
    // changes searches once.
    m_researchPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change from here on can queue another search. The bar may
            // have been closed while this call waited, hence the second test of isHidden().
            m_researchPending = false;
            // Colours change no text; only a new revision needs a new search.
            if (!isHidden() && m_textView.document()->revision() != m_searchedRevision)
                startSearch(Step::none);
        },
        Qt::QueuedConnection);
}

// Starts a search for the field's present text and leaves `then` to be done when the result
// arrives. Step::none keeps a step that already waits: if F3 was pressed during a search and an
// edit restarts it, the move to the next match still happens.
void FindBar::startSearch(Step then)
{
    if (m_stop)
        m_stop->store(true);
    ++m_generation;
    if (then != Step::none)
        m_pending = then;
    m_needle = m_field->text();
    m_options = {m_caseSensitive->isChecked(), m_wholeWord->isChecked()};
    // Taken together with the copy of the text below, so that a differing revision later means the
    // positions no longer fit the document.
    m_searchedRevision = m_textView.document()->revision();
    // Nothing to look for: the empty result is set at once, without a worker. The generation has
    // already moved on, so an older search cannot overwrite it.
    if (m_needle.isEmpty()) {
        m_searching = false;
        m_matches = std::make_shared<const std::vector<qsizetype>>();
        m_pending = Step::none;
        updateMarks();
        updateCount();
        return;
    }
    m_searching = true;
    // Each search gets its own flag. Resetting a shared one would let the search just stopped
    // carry on.
    auto stop = std::make_shared<std::atomic_bool>(false);
    m_stop = stop;
    // The captures are evaluated here, on the GUI thread, so the worker itself never reads the
    // text view or the bar.
    GuardedFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                    [text = m_textSource ? m_textSource() : m_textView.toPlainText(),
                                     needle = m_needle, options = m_options, stop]() -> Matches {
                                        return std::make_shared<const std::vector<qsizetype>>(
                                            TextSearch::findAll(text, needle, options, stop.get()));
                                    }))
        .then(this, [this, generation = m_generation](Matches matches) { takeResult(generation, std::move(matches)); });
}

void FindBar::takeResult(quint64 generation, Matches matches)
{
    // Raising the stop flag does not prevent a result from arriving, so an outdated one is
    // recognised by its number.
    if (generation != m_generation)
        return;
    m_searching = false;
    m_matches = std::move(matches);
    // m_pending is emptied before the step runs, because step() may start another search and store
    // the step there again; clearing it afterwards would lose it.
    step(std::exchange(m_pending, Step::none));
    updateMarks();
    updateCount();
}

// Carries out a step now, or leaves it to the search that must finish first. With matches at 3, 10
// and 20 and 10 to 13 selected, next looks from 13 and finds 20, while previous takes the one
// before 10, which is 3. From 20 next wraps to 3, and from 3 previous wraps to 20.
void FindBar::step(Step step)
{
    if (step == Step::none)
        return;
    // Only one step can wait, so the latest request wins.
    if (m_searching) {
        m_pending = step;
        return;
    }
    // The text changed while the bar was closed.
    if (m_textView.document()->revision() != m_searchedRevision) {
        startSearch(step);
        return;
    }
    if (step == Step::replaceAll) {
        applyReplaceAll();
        return;
    }
    if (!m_matches || m_matches->empty())
        return;
    const std::vector<qsizetype> &matches = *m_matches;
    const QTextCursor cursor = m_textView.textCursor();
    qsizetype index = 0;
    if (step == Step::first) {
        const auto at = std::lower_bound(matches.begin(), matches.end(), qsizetype(m_anchor));
        index = at == matches.end() ? 0 : at - matches.begin();
    } else if (step == Step::next) {
        // Looking from the selection's end passes over the selected match but still finds one that
        // directly follows it.
        const auto at = std::lower_bound(matches.begin(), matches.end(), qsizetype(cursor.selectionEnd()));
        index = at == matches.end() ? 0 : at - matches.begin();
    } else {
        const auto at = std::lower_bound(matches.begin(), matches.end(), qsizetype(cursor.selectionStart()));
        index = at == matches.begin() ? qsizetype(matches.size()) - 1 : (at - matches.begin()) - 1;
    }
    // Moving by hand shifts the place later searches look from; an incremental search leaves it.
    // With the anchor at 5, typing "s" may select a match at 8, yet "se" is again looked for from
    // 5.
    if (step != Step::first)
        m_anchor = int(matches[std::size_t(index)]);
    select(index);
    updateMarks();
    updateCount();
}

// Must not be called during a search: the index refers to m_matches and the length comes from
// m_needle, which then differ in origin.
void FindBar::select(qsizetype match)
{
    const auto start = int((*m_matches)[std::size_t(match)]);
    QTextCursor cursor(m_textView.document());
    cursor.setPosition(start);
    cursor.setPosition(start + int(m_needle.size()), QTextCursor::KeepAnchor);
    m_textView.setTextCursor(cursor);
    m_textView.ensureCursorVisible();
}

std::optional<qsizetype> FindBar::selectedMatch() const
{
    if (m_searching || !m_matches)
        return std::nullopt;
    const QTextCursor cursor = m_textView.textCursor();
    // The selection has to agree in length and in start. A caret has length 0 and so equals an
    // empty needle here, but the empty list of matches then still gives none.
    if (cursor.selectionEnd() - cursor.selectionStart() != m_needle.size())
        return std::nullopt;
    const auto at = std::lower_bound(m_matches->begin(), m_matches->end(), qsizetype(cursor.selectionStart()));
    if (at == m_matches->end() || *at != cursor.selectionStart())
        return std::nullopt;
    return at - m_matches->begin();
}

void FindBar::updateMarks()
{
    // During a search the previous marks stay on view until takeResult replaces them, which avoids
    // a flicker with each typed letter.
    if (isHidden() || m_searching)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (m_matches && !m_matches->empty()) {
        const TextRange shown = m_textView.visibleRange();
        // Starts one needle length early, to include a match that begins above the shown lines and
        // reaches into them. With text from 100 shown and a needle of 4, the lookup starts at 96.
        // Near the start of the text the value may be negative, which the signed type allows.
        const auto from = qsizetype(shown.location) - m_needle.size();
        const auto to = qsizetype(shown.location + shown.length);
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(markColour());
        for (auto at = std::lower_bound(m_matches->begin(), m_matches->end(), from);
             at != m_matches->end() && *at <= to && marks.size() < maximumMarks; ++at) {
            mark.cursor = QTextCursor(m_textView.document());
            mark.cursor.setPosition(int(*at));
            mark.cursor.setPosition(int(*at + m_needle.size()), QTextCursor::KeepAnchor);
            marks.append(mark);
        }
    }
    m_markCount = int(marks.size());
    // An empty list is handed over too, as that removes the marks of an earlier result.
    m_textView.setFindMarks(marks);
}

void FindBar::updateCount()
{
    const std::optional<qsizetype> selected = selectedMatch();
    // The index counts from 0 and the label from 1: index 1 among three matches reads "2 of 3",
    // and no selected match reads "0 of 3".
    m_count->setText(tr("%1 of %2").arg(selected ? *selected + 1 : 0).arg(matchCount()));
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_field || watched == m_replaceField) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto &key = static_cast<QKeyEvent &>(*event);
        // Enter on the numeric keypad carries the keypad modifier, which would otherwise fail the
        // comparisons below.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        const bool escape = key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier;
        if ((enter && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) || escape) {
            // The field's keys, not the window's shortcuts.
            key.accept();
            // Accepting the override makes Qt send the key to the field as a key press instead of
            // firing a shortcut. The action waits for that press, or it would run twice.
            if (event->type() == QEvent::ShortcutOverride)
                return true;
            // In the replacement field plain Return replaces; with Shift it goes to the previous
            // match, as in the search field.
            if (escape)
                close();
            else if (watched == m_replaceField && modifiers == Qt::NoModifier)
                replaceCurrent();
            else if (modifiers == Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
