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
// the mouse or Select All and copied. GUI thread.
class BlobHexView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit BlobHexView(QByteArray data, QWidget *parent = nullptr);

    [[nodiscard]] qsizetype lineCount() const { return m_lines.lineCount(); }
    [[nodiscard]] qsizetype firstVisibleLine() const;
    [[nodiscard]] qsizetype visibleLineCount() const;
    // How many lines the view has formatted for drawing since it was made.
    [[nodiscard]] qint64 formattedLineCount() const { return m_formattedLines; }
    [[nodiscard]] QColor textColour() const { return m_textColour; }
    // The selected lines as the dump writes them, or the empty text.
    [[nodiscard]] QString selectedText() const;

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
