/*
 * Builds the bar and derives its button states from three sources: the project's list, the sort
 * order and the current database. A change in one of them runs update(), which recomputes
 * everything. Removal runs in steps: the host asks for confirmation, the selection and the current
 * database are cleared, and the entry is taken out of the project's list on a later turn of the
 * event loop.
 */
#include "DatabaseListToolbarBottom.h"

#include "DatabaseListModel.h"
#include "ProjectDocumentHost.h"
#include "project/CurrentDatabase.h"
#include "project/Project.h"
#include "project/SheetNavigator.h"
#include "widgets/DatabaseListLimit.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

// Returned without a parent; adding it to the bar's layout gives it one. The title is set as text
// but not drawn, since the style shows the icon alone.
QToolButton *barButton(const char *objectName, const QString &title, const QString &symbol)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(symbolIcon(symbol));
    button->setText(title);
    button->setToolTip(title);
    button->setAccessibleName(title);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setMaximumWidth(20);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

DatabaseListToolbarBottom::DatabaseListToolbarBottom(DatabaseListModel &model, CurrentDatabase &currentDatabase,
                                                     SheetNavigator &navigator, ProjectDocumentHost &host,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_currentDatabase(currentDatabase)
    , m_host(host)
    , m_add(barButton("btn-add-database", tr("Add Database"), QStringLiteral("plus")))
    , m_remove(barButton("btn-remove-database", tr("Remove Database"), QStringLiteral("minus.circle")))
    , m_sort(new QToolButton)
    , m_ascending(new QAction(symbolIcon(QStringLiteral("chevron.down")), tr("By name"), this))
    , m_descending(new QAction(symbolIcon(QStringLiteral("chevron.up")), tr("By name"), this))
{
    setObjectName(QStringLiteral("database-list-toolbar"));
    setFixedHeight(barHeight);
    m_sort->setObjectName(QStringLiteral("btn-sort-databases"));
    m_sort->setIcon(symbolIcon(QStringLiteral("line.3.horizontal.decrease.circle")));
    m_sort->setToolTip(tr("Sort"));
    m_sort->setAccessibleName(tr("Sort"));
    m_sort->setAutoRaise(true);
    m_sort->setMaximumWidth(30);
    // A plain click opens the menu at once; the button has no action of its own.
    m_sort->setPopupMode(QToolButton::InstantPopup);
    // The symbol alone says that it opens a menu.
    m_sort->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto *menu = new QMenu(m_sort);
    menu->setObjectName(QStringLiteral("sort-databases-menu"));
    menu->addAction(m_ascending);
    menu->addAction(m_descending);
    m_sort->setMenu(menu);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    layout->addSpacing(4);
    layout->addWidget(m_add);
    layout->addWidget(m_remove);
    layout->addStretch(1);
    layout->addWidget(m_sort);

    // The navigator is the context object, so the connection ends when it is destroyed and the
    // captured reference isn't used after that.
    connect(m_add, &QToolButton::clicked, &navigator,
            [&navigator] { navigator.setSheetDestination(SheetNavigator::Destination::showAddDatabaseForm()); });
    connect(m_remove, &QToolButton::clicked, this, &DatabaseListToolbarBottom::confirmRemoval);
    connect(m_ascending, &QAction::triggered, this, [this] { m_model.setSortOrder(SortOrder::nameAsc); });
    connect(m_descending, &QAction::triggered, this, [this] { m_model.setSortOrder(SortOrder::nameDesc); });
    connect(model.project().get(), &Project::databasesChanged, this, &DatabaseListToolbarBottom::update);
    connect(&model, &DatabaseListModel::sortOrderChanged, this, &DatabaseListToolbarBottom::update);
    connect(&currentDatabase, &CurrentDatabase::activeDatabaseChanged, this, &DatabaseListToolbarBottom::update);
    // The signals report later changes only, so the first state has to be computed here.
    update();
}

void DatabaseListToolbarBottom::update()
{
    const qsizetype count = m_model.project()->databases().size();
    // Adding is possible while the count is below the maximum and stops as soon as it is reached.
    m_add->setEnabled(count < DatabaseListLimit::maximumDatabaseCount);
    const bool canRemove = m_currentDatabase.activeDatabase() != nullptr;
    m_remove->setEnabled(canRemove);
    m_remove->setCursor(canRemove ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // With 0 or 1 databases there is nothing to order and the button is hidden; with 2 it appears.
    m_sort->setVisible(count >= 2);
    // The action for the order in force is disabled, leaving the other one to choose. The model
    // starts at nameAsc, so the descending action is the one enabled at first.
    m_ascending->setEnabled(m_model.sortOrder() != SortOrder::nameAsc);
    m_descending->setEnabled(m_model.sortOrder() != SortOrder::nameDesc);
}

void DatabaseListToolbarBottom::confirmRemoval()
{
    if (!m_currentDatabase.activeDatabase())
        return;
    // The host may call back after this bar has been destroyed. The guarded pointer is then null
    // and the answer has no effect.
    QPointer<DatabaseListToolbarBottom> self(this);
    m_host.confirmDestructive(
        this, tr("This removes the database from the list. The database file will not be deleted."),
        tr("Remove the database?"), [self] {
            if (self)
                self->removeSelectedDatabase();
        });
}

void DatabaseListToolbarBottom::removeSelectedDatabase()
{
    const std::optional<QString> selected = m_model.selectedDatabase();
    if (!selected)
        return;
    // This also sets the current database to null through the model. The id was copied into a
    // local before, because the later steps still need it.
    m_model.setSelectedDatabase(std::nullopt);
    const auto &active = m_currentDatabase.activeDatabase();
    // Covers a current database that is still the same entry after the selection was cleared; a
    // different one is left alone.
    if (active && DatabaseListModel::selectionValue(*active) == *selected)
        m_currentDatabase.setActiveDatabase(nullptr);
    // The project's list changes on the next turn, after the selection and
    // the current database have let go of the entry; only the list changes,
    // the file stays where it is.
    const std::weak_ptr<Project> project = m_model.project();
    // The id is captured by value and the project weakly, so the pending call doesn't keep the
    // project alive. With this bar as context, the call is dropped if the bar is destroyed first.
    QTimer::singleShot(0, this, [project, id = *selected] {
        const auto alive = project.lock();
        if (!alive)
            return;
        alive->modifyDatabases([&id](DatabaseList &databases) {
            for (qsizetype i = 0; i < databases.size(); ++i) {
                if (DatabaseListModel::selectionValue(*databases.at(i)) == id) {
                    databases.removeAt(i);
                    // Leaving right after the removal keeps the loop from going on with shifted
                    // positions, and removes at most one entry.
                    return;
                }
            }
        });
    });
}
