#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class WarningBar;

// The row above a workbench that shows the warning bar's message, white on
// the accent colour, centred, with a close button at its end that hides the
// bar and keeps the message. It shows and hides itself as the bar's `show`
// says. GUI thread.
class WarningBarRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 26;

    explicit WarningBarRow(WarningBar *bar, QWidget *parent = nullptr);

    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<WarningBar> m_bar;
    QLabel *m_message;
    QToolButton *m_close;
};
