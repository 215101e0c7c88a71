#pragma once

#include <QWidget>

// One action row of the welcome window: a large symbol, a bold title and a
// subtitle. A click anywhere in the row, the empty space included, runs it.
class WelcomeActionView : public QWidget
{
    Q_OBJECT

public:
    WelcomeActionView(const QString &iconName, const QString &title, const QString &subtitle,
                      QWidget *parent = nullptr);

signals:
    void triggered();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
