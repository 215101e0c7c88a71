/*
 * Builds a read-only, single-selection table view on top of a BetterTableItemModel that it owns,
 * and passes the user's actions on to the owner's callbacks. The constructor sets the view up and
 * ends in updateTable(), the path by which view models and callbacks enter. Column numbers are
 * those of the item model's shown columns, so in a numbered table column 0 is the row number.
 * Double clicks and menu requests store the clicked row before control goes on, so a callback or
 * menu action can read it.
 */
#include "BetterTable.h"

#include "BetterTableItemModel.h"

#include <QHeaderView>
#include <QMouseEvent>

BetterTable::BetterTable(std::shared_ptr<BetterTableViewModel> viewModel, bool isNumbered,
                         BetterTableCallbacks callbacks, QWidget *parent)
    : QTableView(parent), m_items(new BetterTableItemModel(this)), m_isNumbered(isNumbered)
{
    setModel(m_items);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    // Lowered first, so that the style's own minimum height cannot stand in the way of the fixed
    // row height.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fixedRowHeight);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // A header widens any narrower section to its minimum, so a larger style default would stretch
    // the 20-pixel number column.
    columns->setMinimumSectionSize(numberColumnWidth);
    columns->setStretchLastSection(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) { selectionDidChange(selected); });
    connect(this, &QWidget::customContextMenuRequested, this, &BetterTable::showMenu);

    updateTable(std::move(viewModel), std::move(callbacks));
}

void BetterTable::updateTable(std::shared_ptr<BetterTableViewModel> viewModel, BetterTableCallbacks callbacks)
{
    m_callbacks = std::move(callbacks);
    m_items->setEmphasis(m_callbacks.isEmphasizedRow);
    rebuildMenu();
    // The column test covers the first call with a null view model: it equals the null member, yet
    // the number column still has to be set up. The same view model passed again takes the other
    // branch, which keeps the columns and the widths the user dragged.
    if (viewModel != m_viewModel || m_items->columnCount() == 0) {
        m_viewModel = std::move(viewModel);
        m_items->setSource(m_viewModel, m_isNumbered);
        applyColumnWidths();
    } else {
        reload();
    }
}

void BetterTable::reload()
{
    m_items->reload();
}

QString BetterTable::columnIdentifier(int column) const
{
    const auto &columns = m_items->shownColumns();
    return column >= 0 && column < columns.size() ? columns.at(column).identifier : QString();
}

int BetterTable::columnIndex(const QString &identifier) const
{
    const auto &columns = m_items->shownColumns();
    for (int column = 0; column < columns.size(); ++column) {
        if (columns.at(column).identifier == identifier)
            return column;
    }
    return -1;
}

void BetterTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Below the last row indexAt() gives an invalid index, whose row is -1.
        m_clickedRow = indexAt(event->position().toPoint()).row();
        if (m_callbacks.onDoubleClickRow)
            m_callbacks.onDoubleClickRow(m_clickedRow);
    }
    QTableView::mouseDoubleClickEvent(event);
}

void BetterTable::applyColumnWidths()
{
    const auto &columns = m_items->shownColumns();
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, columns.at(column).width.value_or(defaultWidth));
}

void BetterTable::rebuildMenu()
{
    if (m_menu)
        m_menu->deleteLater(); // it may be the menu whose action led here
    m_menu = m_callbacks.tableMenuFactory ? m_callbacks.tableMenuFactory(this) : nullptr;
    // The flags are passed along because setParent() without them would turn the popup into an
    // ordinary child widget.
    if (m_menu && m_menu->parent() != this)
        m_menu->setParent(this, m_menu->windowFlags());
    setContextMenuPolicy(m_menu ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void BetterTable::showMenu(const QPoint &position)
{
    if (!m_menu)
        return;
    // Stored before the popup, which returns at once; the menu's actions run later and may ask for
    // the row.
    m_clickedRow = indexAt(position).row();
    m_menu->popup(viewport()->mapToGlobal(position));
}

void BetterTable::selectionDidChange(const QItemSelection &selected)
{
    // Clearing the selection also arrives here, with nothing newly selected, and is not reported.
    // Otherwise the indexes all lie in one row, so the first is enough.
    if (selected.isEmpty() || !m_callbacks.onSelectRow)
        return;
    m_callbacks.onSelectRow(selected.indexes().constFirst().row());
}
