#pragma once

#include <QPlainTextEdit>

// The whole display text of one result cell in the inspector: plain,
// monospaced, wrapped, scrollable, selectable and copyable, never editable.
// GUI thread.
class ResultCellView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ResultCellView(const QString &cellContent, QWidget *parent = nullptr);

    [[nodiscard]] QString cellContent() const { return toPlainText(); }
};
