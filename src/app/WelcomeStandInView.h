#pragma once

#include "WelcomeHandlers.h"

#include <QWidget>

class QListWidget;

// The plain content of the welcome window until the full welcome view takes
// its place: name and version, the three actions and the recent projects.
class WelcomeStandInView : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeStandInView(WelcomeHandlers handlers);

private:
    void reloadRecent();

    WelcomeHandlers m_handlers;
    QListWidget *m_recent;
};
