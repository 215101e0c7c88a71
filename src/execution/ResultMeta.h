#pragma once

#include <QWidget>

class ResultCellView;

// The inspector's view of a cell that is not a BLOB with bytes: its text,
// with room beneath. GUI thread.
class ResultMeta : public QWidget
{
    Q_OBJECT

public:
    explicit ResultMeta(const QString &cellContent, QWidget *parent = nullptr);

    [[nodiscard]] ResultCellView *cellView() const noexcept { return m_cell; }

private:
    ResultCellView *m_cell;
};
