#pragma once

#include "database_service/NotificationObserver.h"

#include <QWidget>

class ProjectWindow;
class QLabel;
class QListWidget;

// The plain content of a project window until the full project view takes
// its place: the project's databases by name. As the front project window's
// content it also takes the database files the desktop hands over
// ("SqliteDatabaseFileOpened"): valid files join the project, the others are
// reported in one alert.
class ProjectStandInView : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectStandInView(ProjectWindow &window);

private:
    void reload();
    void openDatabaseFiles(const QVariantMap &userInfo);

    ProjectWindow &m_window;
    QLabel *m_title;
    QLabel *m_placeholder;
    QListWidget *m_databases;
    NotificationObserver m_filesObserver;
};
