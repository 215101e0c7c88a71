#include "EditorDocumentLayout.h"

#include "DocumentTextStorage.h"

#include <QTextBlock>
#include <QTextDocument>

#include <utility>

EditorDocumentLayout::EditorDocumentLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

void EditorDocumentLayout::redrawLine(const QTextBlock &block, bool wasLaidOut)
{
    if (!block.isValid())
        return;
    m_redrawing = true;
    m_redrawLaidOut = wasLaidOut;
    document()->markContentsDirty(block.position(), block.length());
    m_redrawing = false;
}

void EditorDocumentLayout::expectEdit(int position, int removed, int added)
{
    m_expected = Edit{position, removed, added};
}

void EditorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (m_redrawing) {
        // A change of formats alone: the text, its lines and its size are
        // as they were.
        if (m_redrawLaidOut) {
            const QTextBlock block = document()->findBlock(from);
            ensureBlockLayout(block);
            emit updateBlock(block);
        }
        return;
    }
    const std::optional<Edit> expected = std::exchange(m_expected, std::nullopt);
    if (expected) {
        const QTextBlock block = document()->findBlock(expected->position);
        if (block.isValid() && block == document()->findBlock(expected->position + expected->added) &&
            block.contains(from) && block.contains(from + charsAdded)) {
            DocumentTextStorage::followEdit(*document(), expected->position, expected->removed, expected->added);
            // Laid out now, the line is laid out again as a line of its own
            // below, and repainted alone.
            ensureBlockLayout(block);
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}
