#pragma once

#include <QWidget>

// The plain content of the About window: icon, name, version, copyright, the
// SQLite library in use and the libraries the program is built on.
class AboutStandInView : public QWidget
{
    Q_OBJECT

public:
    AboutStandInView();
};
