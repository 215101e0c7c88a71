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
            // Moving the formats dropped the line's layout. The platform
            // would lay it out twice now (once to measure the old line, once
            // for the new), which in a long line costs as much as the edit:
            // it is laid out once, and repainted alone. Its height is that
            // of any line, lines never wrapping.
            ensureBlockLayout(block);
            emit updateBlock(block);
            return;
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}
