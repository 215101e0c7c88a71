#pragma once

#include <QWidget>

class CurrentDatabase;
class DatabaseListModel;
class ProjectDocumentHost;
class QAction;
class QToolButton;
class SheetNavigator;

// The thin bar under the database list: add a database (disabled once the
// project holds the most it may), remove the current one after a
// confirmation (the file stays where it is), and, from two databases on,
// the sort menu. GUI thread.
class DatabaseListToolbarBottom : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 32;

    DatabaseListToolbarBottom(DatabaseListModel &model, CurrentDatabase &currentDatabase,
                              SheetNavigator &navigator, ProjectDocumentHost &host, QWidget *parent = nullptr);

    [[nodiscard]] QToolButton *addButton() const noexcept { return m_add; }
    [[nodiscard]] QToolButton *removeButton() const noexcept { return m_remove; }
    [[nodiscard]] QToolButton *sortButton() const noexcept { return m_sort; }

    // Asks whether to remove the current database; removes it when confirmed.
    void confirmRemoval();

private:
    void update();
    void removeSelectedDatabase();

    DatabaseListModel &m_model;
    CurrentDatabase &m_currentDatabase;
    ProjectDocumentHost &m_host;
    QToolButton *m_add;
    QToolButton *m_remove;
    QToolButton *m_sort;
    QAction *m_ascending;
    QAction *m_descending;
};
