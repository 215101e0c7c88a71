#pragma once

#include "OpenStatisticsWindow.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Database;
class DatabaseRowStatus;
class DatabaseServiceRegistry;
class ElidedLabel;
class QFrame;
class QLabel;
class QToolButton;
class SheetNavigator;

// One row of the database list: the database's name with an icon that tells
// whether it can be reached, the file's size, its read-only status and,
// for a file that cannot be opened, "Database file is not accessible"; and
// three buttons: the file's path in a popover (a click on the path copies
// it), the statistics window, and the connection's edit form. GUI thread.
class DatabaseListDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 70;

    DatabaseListDetailView(const std::shared_ptr<Database> &database,
                           const std::shared_ptr<DatabaseServiceRegistry> &registry, SheetNavigator &navigator,
                           OpenStatisticsWindow openStatistics, QWidget *parent = nullptr);

    [[nodiscard]] DatabaseRowStatus &status() const noexcept { return *m_status; }
    // The path popover while it is open, else null.
    [[nodiscard]] QFrame *pathPopover() const { return m_popover; }

private:
    void bind();
    void togglePathPopover();
    void openStatistics();
    void editConnection();

    std::weak_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    SheetNavigator &m_navigator;
    OpenStatisticsWindow m_openStatistics;
    DatabaseRowStatus *m_status;
    QLabel *m_nameIcon;
    ElidedLabel *m_name;
    QLabel *m_size;
    QLabel *m_notice;
    QLabel *m_readOnly;
    QToolButton *m_pathButton;
    QToolButton *m_statisticsButton;
    QPointer<QFrame> m_popover;
};
