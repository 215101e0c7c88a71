#pragma once

#include "HexDumpLines.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <optional>

// The read-only hex dump of a BLOB in the editor's monospaced font. Only the
// lines on screen are formatted, when they are drawn, so the view of a BLOB
// of hundreds of megabytes opens and scrolls at once and holds no more than
// the bytes it shares. The text is gray, white in the dark scheme (chosen
// when the view is made), on the text background. Lines can be selected with
// the mouse or Select All and copied, up to `maximumCopiedLines`: a larger
// selection is refused with a message, so that a copy never keeps the window
// waiting nor holds more than its own text. GUI thread.
class BlobHexView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // 65,536 lines: one MiB of the BLOB, 3.7 MB of dump text.
    static constexpr qsizetype maximumCopiedLines = 65'536;

    explicit BlobHexView(QByteArray data, QWidget *parent = nullptr);

    [[nodiscard]] qsizetype lineCount() const { return m_lines.lineCount(); }
    [[nodiscard]] qsizetype firstVisibleLine() const;
    [[nodiscard]] qsizetype visibleLineCount() const;
    // How many lines the view has formatted for drawing since it was made.
    [[nodiscard]] qint64 formattedLineCount() const { return m_formattedLines; }
    [[nodiscard]] QColor textColour() const { return m_textColour; }
    // The selected lines as the dump writes them, or the empty text.
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] qsizetype selectedLineCount() const;
    // Puts the selected lines on the clipboard, or, when there are more than
    // maximumCopiedLines, leaves the clipboard as it is and says so in a
    // window-modal alert. False when nothing was copied.
    bool copySelection();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] qsizetype lineAt(int y) const;
    void updateScrollRange();

    HexDumpLines m_lines;
    QColor m_textColour;
    qint64 m_formattedLines = 0;
    std::optional<qsizetype> m_anchor;
    qsizetype m_selectionEnd = 0;
};
