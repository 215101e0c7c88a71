#pragma once

#include <QWidget>

// The plain content of the settings window until the settings view takes
// its place.
class SettingsStandInView : public QWidget
{
    Q_OBJECT

public:
    SettingsStandInView();
};
