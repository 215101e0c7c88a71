#pragma once

#include "sqlparser/TsInputEdit.h"
#include "sqlparser/TsParser.h"
#include "sqlparser/TsTree.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Keeps the syntax tree of the editor text, parsing on a worker thread so
// that an edit never waits for tree-sitter.
//
// Each edit is recorded at once and shifts the tree's ranges to the new text
// (tree().edit, no parse); a parse of a copy of the text then runs on the
// global thread pool, one at a time. When it comes back on the GUI thread its
// tree replaces the old one, the edits made meanwhile are applied to it, and
// the next parse starts if the text has changed since. So tree() always has
// the current text's offsets, and isCurrent() tells whether its structure has
// caught up as well. A parse of a text that was replaced wholesale
// (resetText) meanwhile is dropped.
//
// GUI thread only (the worker sees only its own copies).
class SyntaxTreeUpdater : public QObject
{
    Q_OBJECT

public:
    explicit SyntaxTreeUpdater(QObject *parent = nullptr);
    ~SyntaxTreeUpdater() override;

    // A new whole text: the tree is dropped and the text parsed afresh.
    void resetText(const QString &text);

    // `newText` is the text after an edit that replaced `removedLength` units
    // at `location` by `addedLength` units (UTF-16 units).
    void edit(qsizetype location, qsizetype removedLength, qsizetype addedLength, const QString &newText);

    // The newest parsed tree with the later edits applied: its offsets are
    // those of the current text. None before the first parse has come back.
    [[nodiscard]] const std::optional<TsTree> &tree() const noexcept { return m_tree; }
    // True when tree() was parsed from the current text itself.
    [[nodiscard]] bool isCurrent() const noexcept { return m_tree && m_parsedRevision == m_revision; }
    // True while a parse runs on the worker.
    [[nodiscard]] bool isParsing() const noexcept { return m_parsing; }

signals:
    // A parse came back and tree() changed.
    void treeUpdated();

private:
    struct PendingEdit
    {
        quint64 revision; // the revision the edit produced
        TsInputEdit edit;
    };

    void startParse();
    void takeParse(quint64 generation, quint64 revision, std::shared_ptr<std::optional<TsTree>> parsed);

    std::shared_ptr<TsParser> m_parser; // used by one parse at a time
    QString m_text;
    std::optional<TsTree> m_tree;
    std::vector<PendingEdit> m_edits; // made after the parsed revision
    quint64 m_revision = 0;
    quint64 m_parsedRevision = 0;
    quint64 m_generation = 0; // counts resetText calls
    bool m_parsing = false;
    bool m_wholeTextNeeded = true; // the next parse starts without an old tree
};
