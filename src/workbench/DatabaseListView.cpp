/*
 * Shows the project's databases as widgets in a list and ties the list's selection to the model in
 * both directions. A change of the project rebuilds the rows and then restores the selection from
 * the model, which is the authority. Signals of the list are blocked during such updates, so that
 * they don't come back as choices of the user. File drops are caught by an event filter on the
 * viewport and passed on to the offers object.
 */
#include "DatabaseListView.h"

#include "DatabaseListDetailView.h"
#include "DatabaseListModel.h"
#include "DroppedFileOffers.h"
#include "OnDrop.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Project.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QVBoxLayout>

DatabaseListView::DatabaseListView(DatabaseListModel &model, std::shared_ptr<DatabaseServiceRegistry> registry,
                                   SheetNavigator &navigator, OpenStatisticsWindow openStatistics, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_registry(std::move(registry))
    , m_navigator(navigator)
    , m_openStatistics(std::move(openStatistics))
    , m_list(new QListWidget)
    , m_offers(new DroppedFileOffers(navigator, model.project(), this))
{
    m_list->setObjectName(QStringLiteral("project-database-list"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAlternatingRowColors(true);
    m_list->setUniformItemSizes(true);
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    // The list takes drops itself, not as a reordering item view.
    m_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_list->viewport()->setAcceptDrops(true);
    // Drag and drop events for an item view arrive at its viewport, so the filter has to sit there
    // and not on the list.
    m_list->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->addWidget(m_list);

    connect(model.project().get(), &Project::databasesChanged, this, &DatabaseListView::rebuild);
    connect(&model, &DatabaseListModel::selectedDatabaseChanged, this, &DatabaseListView::showSelection);
    connect(&model, &DatabaseListModel::sortOrderChanged, this, [this] {
        if (QListWidgetItem *item = m_list->currentItem())
            m_list->scrollToItem(item);
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DatabaseListView::listSelectionChanged);
    rebuild();
}

void DatabaseListView::rebuild()
{
    // clear() empties the selection. Unblocked, that would reach listSelectionChanged() and wipe
    // the model's selection before showSelection() could restore it.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const auto &database : m_model.project()->databases()) {
        auto *item = new QListWidgetItem(m_list);
        // The row carries the id text, so selection works by id and doesn't depend on the row's
        // position.
        item->setData(Qt::UserRole, DatabaseListModel::selectionValue(*database));
        // The item needs the height stated, as the row widget laid over it doesn't size it.
        item->setSizeHint(QSize(0, DatabaseListDetailView::rowHeight));
        m_list->setItemWidget(item, new DatabaseListDetailView(database, m_registry, m_navigator, m_openStatistics));
    }
    showSelection();
}

void DatabaseListView::showSelection()
{
    const QSignalBlocker blocker(m_list);
    const auto &selected = m_model.selectedDatabase();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (selected && item->data(Qt::UserRole).toString() == *selected) {
            m_list->setCurrentItem(item);
            return;
        }
    }
    // Reached when nothing is selected or no row has the id. The current item is cleared too,
    // since Qt keeps it apart from the selection.
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}

// Setting the model makes it signal back to showSelection(), which blocks the list's signals, so
// the round trip ends there.
void DatabaseListView::listSelectionChanged()
{
    const QList<QListWidgetItem *> items = m_list->selectedItems();
    if (items.isEmpty())
        m_model.setSelectedDatabase(std::nullopt);
    else
        m_model.setSelectedDatabase(items.first()->data(Qt::UserRole).toString());
}

bool DatabaseListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves the two
        // cases.
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData() && OnDrop::validateDrop(*drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the event from the list's own handling, for refused drags as well
        // as accepted ones.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The drop is checked again on its own data before any file URL is loaded from it.
        if (!drop->mimeData() || !OnDrop::validateDrop(*drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        m_offers->offer(OnDrop::loadFileURLs(*drop->mimeData()));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
