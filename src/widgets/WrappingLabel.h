#pragma once

#include <QLabel>
#include <QStringList>

// A read-only label for table cells: plain text, no frame, no background,
// no selection. It wraps at word boundaries over at most `maximumLineCount`
// lines and truncates the tail of the last visible line with an ellipsis.
// GUI thread.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int maximumLineCount = 3;

    explicit WrappingLabel(QWidget *parent = nullptr);

    // The lines as drawn at `width` pixels (the label's contents width when
    // negative): never more than `maximumLineCount`; the last one ends in an
    // ellipsis when the text goes on past it.
    [[nodiscard]] QStringList visibleLines(int width = -1) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int heightForLines(int lines) const;
    // The last visible line: `rest` is the text from its start on.
    [[nodiscard]] QString lastLine(const QString &rest, int width) const;
};

// A new label for a table cell, with the application's default font; the
// caller owns it (usually by adding it to the cell).
[[nodiscard]] QLabel *makeWrappingLabel(QWidget *parent = nullptr);
