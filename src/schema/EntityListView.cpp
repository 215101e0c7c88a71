/*
 * Shows the schema outline of a database and turns clicks on it into actions. The view model loads
 * the rows and signals changes; the slots here pass its rows to the item model, its message to the
 * label and its loading state to the spinner. In the other direction, a click or menu action looks
 * up the row behind the index and hands its name to the navigator or to the function that opens a
 * schema window. Both the navigator and the metadata service may go away before the view, so they
 * are held weakly and checked at each use.
 */
#include "EntityListView.h"

#include "EntityItemModel.h"
#include "EntityViewModel.h"
#include "SchemaButtonDelegate.h"
#include "SchemaWindow.h"

#include "project/SheetNavigator.h"
#include "widgets/Spinner.h"
#include "widgets/SymbolIcon.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

using Kind = EntityType::Kind;

EntityListView::EntityListView(const std::shared_ptr<DatabaseMetadataService> &metadata, SheetNavigator &navigator,
                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_metadata(metadata)
    , m_navigator(&navigator)
    , m_openSchemaWindow(std::move(openSchemaWindow))
    , m_viewModel(new EntityViewModel(metadata, this))
    , m_model(new EntityItemModel(this))
    , m_message(new QLabel)
    , m_spinner(new Spinner)
    , m_tree(new QTreeView)
{
    if (!m_openSchemaWindow)
        m_openSchemaWindow = [](const std::shared_ptr<DatabaseMetadataService> &service, const QString &table) {
            SchemaWindow::open(service, table);
        };
    setObjectName(QStringLiteral("detail-entity-list"));

    m_message->setObjectName(QStringLiteral("entity-list-message"));
    m_message->setWordWrap(true);
    m_message->setContentsMargins(8, 8, 8, 8);
    m_message->hide();

    m_tree->setObjectName(QStringLiteral("entity-list"));
    // The model has to be set before the header is configured: sections 0 and 1 exist only once a
    // model with two columns is there.
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree then takes the height of one row for all of them instead of measuring each, so
    // every row must be equally high.
    m_tree->setUniformRowHeights(true);
    // With the last section stretching, the button column would not keep its fixed width; the name
    // column takes the spare room instead.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_tree->header()->resizeSection(1, schemaButtonColumnWidth);
    m_tree->setIndentation(treeIndentation);
    // One delegate draws every schema button: no widget per row.
    m_tree->setItemDelegateForColumn(1, new SchemaButtonDelegate(m_tree));
    // Mouse moves reach the tree without a pressed button only while tracking is on.
    m_tree->setMouseTracking(true);

    m_spinner->setObjectName(QStringLiteral("entity-list-spinner"));
    m_spinner->hide();

    // The label, spinner and tree were made without a parent; adding them to this layout makes
    // them children of the view, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_message);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_tree, 1);

    connect(m_tree, &QTreeView::clicked, this, &EntityListView::activate);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        if (QMenu *menu = contextMenu(m_tree->indexAt(point))) {
            // popup() returns at once, so the menu has to outlive this lambda and delete itself
            // when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_tree->viewport()->mapToGlobal(point));
        }
    });
    connect(m_viewModel, &EntityViewModel::entitiesChanged, this, &EntityListView::entitiesChanged);
    connect(m_viewModel, &EntityViewModel::messageChanged, this, &EntityListView::messageChanged);
    connect(m_viewModel, &EntityViewModel::loadingChanged, this, &EntityListView::loadingChanged);
    // Loading starts after the connections are made, so a signal sent during the call is not
    // missed. The call after it sets the spinner's first state even if no signal came.
    m_viewModel->loadEntities();
    loadingChanged();
}

EntityListView::~EntityListView() = default;

void EntityListView::entitiesChanged()
{
    // The model inserts, removes and moves rows where they differ, keyed
    // by their ids, so the rows kept stay open, selected and in view.
    m_model->setEntities(m_viewModel->entities());
    // The spinner also depends on the model's row count, which may just have changed.
    loadingChanged();
}

void EntityListView::loadingChanged()
{
    // The list area is blank until the first outline arrives.
    m_spinner->setVisible(m_viewModel->isLoading() && m_model->rowCount() == 0);
}

void EntityListView::messageChanged()
{
    const auto &message = m_viewModel->message();
    m_message->setVisible(message.has_value());
    if (!message)
        return;
    m_message->setText(message->content);
    // The empty style sheet takes away the orange that an earlier error may have left.
    m_message->setStyleSheet(message->type == Message::MessageType::error ? QStringLiteral("color: orange;")
                                                                          : QString());
}

void EntityListView::activate(const QModelIndex &index)
{
    // Column 1 acts only on rows with a schema button and column 0 only on clickable ones; a click
    // elsewhere does nothing. The row's text can serve as the object's name because the builder
    // gives tables, views and triggers their bare names, unlike groups and columns.
    const EntityListItem *item = index.isValid() ? m_model->item(index) : nullptr;
    if (item && index.column() == 1 && EntityItemModel::hasSchemaButton(*item)) {
        openSchema(item->name);
        return;
    }
    if (!item || index.column() != 0 || !EntityItemModel::isClickable(*item) || !m_navigator)
        return;
    if (item->type.kind == Kind::trigger)
        m_navigator->setSheetDestination(SheetNavigator::Destination::showTriggerSQL(item->name));
    else
        showContent(item->name);
}

void EntityListView::showContent(const QString &name)
{
    if (m_navigator)
        m_navigator->setSheetDestination(SheetNavigator::Destination::standaloneQueryResult(name));
}

void EntityListView::openSchema(const QString &table)
{
    // Once the service is gone the request is dropped; otherwise the locked pointer keeps it alive
    // during the call.
    if (const auto metadata = m_metadata.lock())
        m_openSchemaWindow(metadata, table);
}

QMenu *EntityListView::contextMenu(const QModelIndex &index)
{
    const EntityListItem *item = index.isValid() ? m_model->item(index) : nullptr;
    if (!item || !EntityItemModel::hasSchemaButton(*item))
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("entity-table-menu"));
    // The actions hold a copy of the name, since a reload may replace the row while the menu is
    // open.
    const QString table = item->name;
    menu->addAction(symbolIcon(QStringLiteral("list.bullet")), tr("Open schema view"), this,
                    [this, table] { openSchema(table); });
    menu->addAction(symbolIcon(QStringLiteral("tablecells")), tr("Show table data"), this,
                    [this, table] { showContent(table); });
    return menu;
}
