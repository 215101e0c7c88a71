#pragma once

#include <QWidget>

// The settings window: only the settings content. GUI thread.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto identifier = "settings";

    SettingsWindow();
};
