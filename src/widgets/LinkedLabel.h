#pragma once

#include <QWidget>

#include <functional>

// A symbol and an underlined title that act as a link: a click runs the
// action. GUI thread.
class LinkedLabel : public QWidget
{
    Q_OBJECT

public:
    LinkedLabel(const QString &title, const QString &systemImage, const QString &toolTip,
                std::function<void()> onClick, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
};
