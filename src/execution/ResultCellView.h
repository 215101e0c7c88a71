#pragma once

#include <QPlainTextEdit>

// The display text of one result cell in the inspector: plain, monospaced,
// wrapped, scrollable, selectable and copyable, never editable. A text
// longer than `maximumShownCharacters` shows only its beginning, so that
// laying it out stays quick however long the value (a long word wraps
// character by character, which costs far more than its length); copying
// the whole shown text copies the whole value. GUI thread.
class ResultCellView : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qsizetype maximumShownCharacters = 10'000;

    explicit ResultCellView(const QString &cellContent, QWidget *parent = nullptr);

    // The whole display text of the cell, whatever part of it is shown.
    [[nodiscard]] const QString &cellContent() const noexcept { return m_content; }
    [[nodiscard]] bool isTruncated() const noexcept { return m_truncated; }

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString m_content;
    bool m_truncated = false;
};
