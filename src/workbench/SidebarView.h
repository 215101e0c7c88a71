#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class DatabaseDetailView;
class DatabaseListModel;
class DatabaseListToolbarBottom;
class DatabaseListView;
class ProjectDocumentHost;
class ProjectWindow;
class QListWidget;
class QVBoxLayout;
class SheetHost;

// The sidebar column of a project window: the database list, its toolbar
// and, while the current database has a service that passes its connection
// check, the detail area; and the host of every sheet of the window.
// Selecting a database makes it the window's current one. GUI thread.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    SidebarView(ProjectWindow &window, ProjectDocumentHost &host);
    ~SidebarView() override;

    [[nodiscard]] SheetHost &sheetHost() const noexcept { return *m_sheetHost; }
    [[nodiscard]] DatabaseListModel &listModel() const noexcept { return *m_model; }
    // The UUID text of the selected database's id, or nothing.
    [[nodiscard]] const std::optional<QString> &selectedDatabase() const;
    [[nodiscard]] DatabaseListView &databaseListView() const noexcept { return *m_listView; }
    [[nodiscard]] QListWidget &databaseList() const;
    [[nodiscard]] DatabaseListToolbarBottom &toolbar() const noexcept { return *m_toolbar; }
    // The detail area while it is shown, else null.
    [[nodiscard]] DatabaseDetailView *detailView() const noexcept { return m_detail; }

signals:
    // The UUID text of the selected database's id, or nothing.
    void selectedDatabaseChanged(std::optional<QString> selection);

private:
    void updateDetail();
    void showDetail(bool shown);

    ProjectWindow &m_window;
    DatabaseListModel *m_model;
    DatabaseListView *m_listView;
    DatabaseListToolbarBottom *m_toolbar;
    SheetHost *m_sheetHost;
    QVBoxLayout *m_layout;
    DatabaseDetailView *m_detail = nullptr;
    quint64 m_detailGeneration = 0;
};
