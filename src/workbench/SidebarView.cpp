#include "SidebarView.h"

#include "SheetHost.h"
#include "project/CurrentDatabase.h"
#include "project/Project.h"

#include <QListWidget>
#include <QVBoxLayout>

SidebarView::SidebarView(std::shared_ptr<Project> project, CurrentDatabase &currentDatabase,
                         SheetNavigator &sheetNavigator, std::shared_ptr<DatabaseServiceRegistry> registry,
                         QWidget *window)
    : m_project(std::move(project))
    , m_currentDatabase(currentDatabase)
    , m_list(new QListWidget(this))
    , m_sheetHost(new SheetHost(window, sheetNavigator, currentDatabase, m_project, std::move(registry), this))
{
    setObjectName(QStringLiteral("sidebar"));
    m_list->setObjectName(QStringLiteral("project-database-list"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);

    connect(m_project.get(), &Project::databasesChanged, this, &SidebarView::reload);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SidebarView::selectionChanged);
    reload();
}

void SidebarView::reload()
{
    const QString selected = m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const auto &database : m_project->databases()) {
        auto *item = new QListWidgetItem(database->databaseContext()->name(), m_list);
        const QString id = database->databaseContext()->id().uuidString();
        item->setData(Qt::UserRole, id);
        if (id == selected)
            m_list->setCurrentItem(item);
    }
    // A selected database that left the project is no longer current.
    if (!selected.isEmpty() && !m_list->currentItem())
        selectionChanged();
}

void SidebarView::selectionChanged()
{
    const QList<QListWidgetItem *> items = m_list->selectedItems();
    if (items.isEmpty()) {
        emit selectedDatabaseChanged(std::nullopt);
        m_currentDatabase.setActiveDatabase(nullptr);
        return;
    }
    const QString id = items.first()->data(Qt::UserRole).toString();
    std::shared_ptr<Database> database;
    for (const auto &candidate : m_project->databases())
        if (candidate->databaseContext()->id().uuidString() == id)
            database = candidate;
    emit selectedDatabaseChanged(id);
    m_currentDatabase.setActiveDatabase(database);
}
