#pragma once

#include "OpenStatisticsWindow.h"

#include <QWidget>

#include <memory>

class DatabaseListModel;
class DatabaseServiceRegistry;
class DroppedFileOffers;
class QListWidget;
class SheetNavigator;

// The project's databases, one row each in the project's order, with single
// selection bound to the list model. Re-sorting keeps the selected row and
// scrolls it into view. Accepts drags that carry a SQLite database file and
// offers the dropped files to the add form one by one. GUI thread.
class DatabaseListView : public QWidget
{
    Q_OBJECT

public:
    DatabaseListView(DatabaseListModel &model, std::shared_ptr<DatabaseServiceRegistry> registry,
                     SheetNavigator &navigator, OpenStatisticsWindow openStatistics, QWidget *parent = nullptr);

    [[nodiscard]] QListWidget &list() const noexcept { return *m_list; }
    [[nodiscard]] DroppedFileOffers &droppedFiles() const noexcept { return *m_offers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showSelection();
    void listSelectionChanged();

    DatabaseListModel &m_model;
    std::shared_ptr<DatabaseServiceRegistry> m_registry;
    SheetNavigator &m_navigator;
    OpenStatisticsWindow m_openStatistics;
    QListWidget *m_list;
    DroppedFileOffers *m_offers;
};
