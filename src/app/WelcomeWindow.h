#pragma once

#include "welcome/WelcomeHandlers.h"

#include <QMainWindow>

// The window the application opens with (identifier "welcome"): its content
// gets the welcome handlers; it carries the application's menu bar with the
// project items disabled. Emits `closed` once it has closed. GUI thread.
class WelcomeWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr auto identifier = "welcome";
    static constexpr int contentWidth = 800;
    static constexpr int contentHeight = 426;

    explicit WelcomeWindow(const WelcomeHandlers &handlers);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};
