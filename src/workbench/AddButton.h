#pragma once

#include <QWidget>

class QToolButton;

// The tab bar's add button, behind a divider: a flat "plus" that takes a
// rounded grey background while the pointer is over it. The bar decides
// what a click does. GUI thread.
class AddButton : public QWidget
{
    Q_OBJECT

public:
    explicit AddButton(QWidget *parent = nullptr);

    [[nodiscard]] QToolButton &button() const noexcept { return *m_button; }

signals:
    void clicked();

private:
    QToolButton *m_button;
};
