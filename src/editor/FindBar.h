#pragma once

#include "TextSearch.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EditorTextView;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

// The find bar of the SQL editor, shown above its text: the search text,
// the count "n of m", the previous and next buttons, the case-sensitive and
// whole-word toggles and, for replacing (not in a read-only editor), the
// replacement with "Replace" and "Replace All".
//
// The search is incremental: each change of the search text, a toggle or
// the editor's text starts a new search on a worker thread over a copy of
// the text (an older one still running is stopped), and when it comes back
// the first match from where the search began is selected and the matches in
// sight are marked. Only the shown lines' matches are marked, again after
// each scroll, so a long text with many matches costs the GUI thread no
// more than a screenful. Return and F3 go to the next match, Shift+Return
// and Shift+F3 to the previous, wrapping around at either end; Escape closes
// the bar and gives the focus back to the text. Each replacement, one or
// all, is one undo step. GUI thread.
class FindBar : public QWidget
{
    Q_OBJECT

public:
    // Marks drawn over the text beyond this many in sight are left out.
    static constexpr int maximumMarks = 2000;

    explicit FindBar(EditorTextView &textView, QWidget *parent = nullptr);
    ~FindBar() override;

    // Where a search takes the text from; the text view's own by default.
    // The editor hands its copy, which costs nothing to take.
    void setTextSource(std::function<QString()> source) { m_textSource = std::move(source); }

    // Shows the bar with the selection (one line of it) as the search text,
    // and puts the focus into the search field. With replacing, the
    // replacement row is shown as well, unless the text is read-only.
    void open(bool replacing);
    // Hides the bar, takes the marks away and gives the focus to the text.
    void close();

    void findNext();
    void findPrevious();
    // Replaces the selected match, if the selection is one, and goes to the
    // next match.
    void replaceCurrent();
    // Replaces every match at once.
    void replaceAll();

    [[nodiscard]] QLineEdit &searchField() const noexcept { return *m_field; }
    [[nodiscard]] QLineEdit &replaceField() const noexcept { return *m_replaceField; }
    [[nodiscard]] QToolButton &caseSensitiveToggle() const noexcept { return *m_caseSensitive; }
    [[nodiscard]] QToolButton &wholeWordToggle() const noexcept { return *m_wholeWord; }
    [[nodiscard]] bool isReplacing() const;
    // The count as shown: "n of m", n the selected match (0 for none).
    [[nodiscard]] QString countText() const;
    // True while a search of the current text and options is under way.
    [[nodiscard]] bool isSearching() const noexcept { return m_searching; }
    [[nodiscard]] qsizetype matchCount() const;
    // The marks drawn over the text now.
    [[nodiscard]] int markCount() const noexcept { return m_markCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Step { none, next, previous, first, replaceAll };

    void startSearch(Step then);
    void takeResult(quint64 generation, std::shared_ptr<const std::vector<qsizetype>> matches);
    void step(Step step);
    void select(qsizetype match);
    // The index of the match the selection is, if it is one.
    [[nodiscard]] std::optional<qsizetype> selectedMatch() const;
    void applyReplaceAll();
    void updateMarks();
    void updateCount();
    void textChanged();

    EditorTextView &m_textView;
    std::function<QString()> m_textSource;
    QLineEdit *m_field;
    QLabel *m_count;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_caseSensitive;
    QToolButton *m_wholeWord;
    QToolButton *m_done;
    QWidget *m_replaceRow;
    QLineEdit *m_replaceField;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;

    // The last search's result, for m_needle and m_options.
    std::shared_ptr<const std::vector<qsizetype>> m_matches;
    QString m_needle;
    TextSearch::Options m_options;
    quint64 m_generation = 0;
    bool m_searching = false;
    std::shared_ptr<std::atomic_bool> m_stop;
    Step m_pending = Step::none;
    int m_anchor = 0; // where an incremental search looks from
    int m_searchedRevision = -1; // the text's revision the last search began with
    int m_markCount = 0;
    bool m_researchPending = false;
    bool m_changingText = false; // the bar's own replacement is under way
};
