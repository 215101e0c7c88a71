#pragma once

#include "CharFormatCache.h"
#include "sqlparser/TextStorage.h"

#include <QString>

#include <cstddef>
#include <vector>

class QTextDocument;

// The editor's text document as the highlighter's text storage, for one
// highlighting pass over the lines that `lines` touches. What the
// highlighter sets is drawn as overlay formats of the document's blocks
// (QTextLayout::setFormats): they never enter the text or the undo stack
// and never mark the document modified. At the close of each editing group
// those lines are drawn anew: every captured character in its capture's
// format (later captures winning), every other character plain; what falls
// outside them is left out. Only lines whose formats changed are laid out
// again and repainted (with the editor's EditorDocumentLayout; another
// layout may repaint more).
//
// `text` is the document's text with "\n" between blocks, and stays
// unchanged while the storage lives. GUI thread.
class DocumentTextStorage : public TextStorage
{
public:
    DocumentTextStorage(QTextDocument &document, const QString &text, CharFormatCache &formats, Utf16Range lines);

    [[nodiscard]] std::u16string string() const override;
    [[nodiscard]] AttributedText attributedSubstring(Utf16Range range) const override;
    void setAttributes(const std::optional<TextAttributes> &attributes, Utf16Range range) override;
    void removeAttribute(TextAttributeName name, Utf16Range range) override;
    void beginEditing() override;
    void endEditing() override;

    // Moves the overlay formats of the line that an edit inside it changed
    // (`removed` units at `position` replaced by `added`, in the document
    // that already holds the new text), so that the rest of the line keeps
    // its colours until it is coloured again. What is typed takes the format
    // of the run it extends. Called by EditorDocumentLayout while the
    // document reports the edit, before the line is laid out again.
    static void followEdit(QTextDocument &document, int position, int removed, int added);

    // Blocks whose formats the closed groups changed.
    [[nodiscard]] int changedBlockCount() const noexcept { return m_changedBlocks; }

private:
    struct Capture
    {
        std::size_t start;
        std::size_t end;
        int format; // -1: drawn plain
    };

    void apply();

    QTextDocument &m_document;
    const QString &m_text;
    CharFormatCache &m_formats;
    Utf16Range m_lines;
    std::vector<Capture> m_captures;
    int m_depth = 0;
    int m_changedBlocks = 0;
};
