#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class ResultCellView;

// The inspector's view of a cell that is not a BLOB with bytes: its text,
// with room beneath; for a text too long to show whole, how much of it shows
// and a button that copies the whole value. GUI thread.
class ResultMeta : public QWidget
{
    Q_OBJECT

public:
    explicit ResultMeta(const QString &cellContent, QWidget *parent = nullptr);

    [[nodiscard]] ResultCellView *cellView() const noexcept { return m_cell; }
    // Null unless the text is shown in part.
    [[nodiscard]] QLabel *shownPart() const noexcept { return m_shownPart; }
    [[nodiscard]] QPushButton *copyWholeValue() const noexcept { return m_copyWhole; }

private:
    ResultCellView *m_cell;
    QLabel *m_shownPart = nullptr;
    QPushButton *m_copyWhole = nullptr;
};
