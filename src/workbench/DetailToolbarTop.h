#pragma once

#include <QKeySequence>
#include <QWidget>

class QToolButton;

// The bar over the detail area: two icon buttons that switch it between the
// outline of the database's tables, indexes, triggers and views (0) and its
// properties (1), also with Ctrl+Shift+1 and Ctrl+Shift+2 anywhere in the
// window. The tooltips name the shortcuts. GUI thread.
class DetailToolbarTop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 29;

    explicit DetailToolbarTop(QWidget *parent = nullptr);

    [[nodiscard]] int selection() const noexcept { return m_selection; }
    void setSelection(int selection);

    [[nodiscard]] QToolButton *button(int value) const;
    [[nodiscard]] static QKeySequence shortcut(int value);

signals:
    void selectionChanged(int selection);

private:
    void update();

    QToolButton *m_buttons[2];
    int m_selection = 0;
};
