#pragma once

#include <QByteArray>
#include <QWidget>

class QPushButton;
class ResultCellView;

// The inspector's view of a BLOB cell with bytes: its text and a button that
// opens one more BLOB viewer window on the bytes at each press. GUI thread.
class ResultMetaBlob : public QWidget
{
    Q_OBJECT

public:
    ResultMetaBlob(const QString &cellContent, QByteArray bytes, QWidget *parent = nullptr);

    [[nodiscard]] ResultCellView *cellView() const noexcept { return m_cell; }
    [[nodiscard]] QPushButton *openButton() const noexcept { return m_open; }

private:
    QByteArray m_bytes;
    ResultCellView *m_cell;
    QPushButton *m_open;
};
