#pragma once

#include <QWidget>

// The plain content of the About window: icon, name, version, copyright and
// the SQLite library in use.
class AboutStandInView : public QWidget
{
    Q_OBJECT

public:
    AboutStandInView();
};
