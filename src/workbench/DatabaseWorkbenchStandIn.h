#pragma once

#include <QWidget>

class CurrentDatabase;
class QLabel;

// Holds the detail column's place for the active database until the
// workbench is built: the database's name, centred. GUI thread.
class DatabaseWorkbenchStandIn : public QWidget
{
    Q_OBJECT

public:
    explicit DatabaseWorkbenchStandIn(CurrentDatabase &currentDatabase);

private:
    void update();

    CurrentDatabase &m_currentDatabase;
    QLabel *m_name;
};
