#include "SyntaxTreeUpdater.h"

#include "project/GuardedFuture.h"
#include "sqlite_grammar/SqliteLanguage.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <string_view>

namespace {

using ParsedTree = std::shared_ptr<std::optional<TsTree>>;

std::u16string_view units(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

} // namespace

SyntaxTreeUpdater::SyntaxTreeUpdater(QObject *parent)
    : QObject(parent)
{
    if (auto parser = TsParser::create(sqliteLanguage()))
        m_parser = std::make_shared<TsParser>(std::move(*parser));
}

SyntaxTreeUpdater::~SyntaxTreeUpdater() = default;

void SyntaxTreeUpdater::resetText(const QString &text)
{
    m_text = text;
    ++m_generation;
    ++m_revision;
    m_tree.reset();
    m_edits.clear();
    startParse();
}

void SyntaxTreeUpdater::edit(qsizetype location, qsizetype removedLength, qsizetype addedLength,
                             const QString &newText)
{
    const auto edit = TsInputEdit::fromUtf16Edit(location, addedLength, addedLength - removedLength);
    if (!edit) {
        resetText(newText);
        return;
    }
    m_text = newText;
    ++m_revision;
    if (m_tree)
        m_tree->edit(*edit);
    // Kept also while the first parse runs, for the tree it brings.
    m_edits.push_back({m_revision, *edit});
    startParse();
}

void SyntaxTreeUpdater::startParse()
{
    if (m_parsing || !m_parser || m_parsedRevision == m_revision)
        return;
    m_parsing = true;
    // The old tree must match the text it is parsed with: the tree with
    // every edit applied does.
    auto oldTree = std::make_shared<std::optional<TsTree>>();
    if (m_tree)
        *oldTree = m_tree->copy();
    GuardedFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                    [parser = m_parser, oldTree, text = m_text]() -> ParsedTree {
                                        const TsTree *old = *oldTree ? &**oldTree : nullptr;
                                        return std::make_shared<std::optional<TsTree>>(parser->parse(units(text), old));
                                    }))
        .then(this, [this, generation = m_generation, revision = m_revision](ParsedTree parsed) {
            // A parse that ended before this continuation was attached would
            // come back at once, inside the edit that started it; it always
            // waits for the event loop instead.
            QMetaObject::invokeMethod(
                this, [this, generation, revision, parsed] { takeParse(generation, revision, parsed); },
                Qt::QueuedConnection);
        });
}

void SyntaxTreeUpdater::takeParse(quint64 generation, quint64 revision, std::shared_ptr<std::optional<TsTree>> parsed)
{
    m_parsing = false;
    if (generation != m_generation) {
        startParse();
        return;
    }
    m_tree = std::move(*parsed);
    m_parsedRevision = revision;
    // The edits are kept in the order they were made.
    const auto later = std::find_if(m_edits.begin(), m_edits.end(),
                                    [revision](const PendingEdit &edit) { return edit.revision > revision; });
    m_edits.erase(m_edits.begin(), later);
    if (m_tree) {
        for (const PendingEdit &edit : m_edits)
            m_tree->edit(edit.edit);
    }
    emit treeUpdated();
    startParse();
}
