/*
 * Shows a query result as a table and reports clicks, key moves and copy requests as plain row and
 * column pairs. A replaced result arrives as a signal plus a flag on the view model;
 * reloadIfNeeded consumes the flag, resets the table model and then fits the column widths. The
 * context menu works on a remembered cell, which is set just before the menu opens and forgotten
 * on reload. Copying reads the row snapshot held by the table model, not the shortened text of the
 * cells.
 */
#include "QueryResultTable.h"

#include "QueryResultViewModel.h"
#include "ResultCellDelegate.h"

#include "project/CsvLine.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace {

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

QueryResultTable::QueryResultTable(QueryResultViewModel *model, QWidget *parent)
    : QTableView(parent), m_model(model), m_tableModel(new QueryResultTableModel(this))
{
    setObjectName(QStringLiteral("query-result-table"));
    setModel(m_tableModel);
    setItemDelegate(new ResultCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A permanent scroll bar keeps the viewport's width the same whether or not the rows overflow
    // it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Fixed heights keep the row layout arithmetic: the view never asks a
    // cell for its size, so only visible cells are read.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes up the width the others leave free.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked({index.row(), index.column()}); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked({index.row(), index.column()}); });
    buildContextMenu();

    if (m_model) {
        connect(m_model, &QueryResultViewModel::queryResultChanged, this, &QueryResultTable::reloadIfNeeded);
        // The first fill, as for any replaced result.
        m_model->setActuallyNeedsReload(true);
        reloadIfNeeded();
    }
}

void QueryResultTable::buildContextMenu()
{
    m_menu = new QMenu(this);
    // The actions read m_menuCell when they fire, so this one menu serves every cell.
    connect(m_menu->addAction(QStringLiteral("Copy column value")), &QAction::triggered, this,
            [this] { copyColumnValue(m_menuCell); });
    connect(m_menu->addAction(QStringLiteral("Copy row as CSV")), &QAction::triggered, this,
            [this] { copyRow(m_menuCell); });
}

void QueryResultTable::reloadIfNeeded()
{
    // The signal alone is not enough: without the flag the current rows, widths and scroll
    // position stay untouched.
    if (!m_model || !m_model->actuallyNeedsReload())
        return;
    m_model->setActuallyNeedsReload(false);
    // The remembered position refers to the old rows. At -1, -1 a late menu action copies nothing
    // instead of a cell from the new result.
    m_menuCell = {};
    // The table model takes the column names and shares the row snapshot during this call. The
    // widths can be fitted only afterwards, since fitColumns reads them back through the model.
    m_tableModel->reload(m_model->queryResult().get());
    fitColumns();
}

// Gives each column the larger of its header width and its widest measured value, up to the
// maximum. With a viewport 500 pixels high, the larger of 500 and 700 divided by 26, plus 1, gives
// 27 rows at most to measure per column.
void QueryResultTable::fitColumns()
{
    QHeaderView *header = horizontalHeader();
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headerMetrics(header->font());
    // A focus margin of 2 gives 2 * (2 + 1) + 8 = 14 pixels on top of the text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 8;
    // The first screenful, even before the table is laid out.
    const int screenRows = std::min(m_tableModel->rowCount(), std::max(viewport()->height(), 700) / rowHeight + 1);
    const int screenWidth = std::max(viewport()->width(), 1600);
    // Only the columns that can be on the first screen read their values;
    // the rest fit their header, so a result of a thousand columns costs no
    // more than one of a few.
    int measuredWidth = 0;
    for (int column = 0; column < m_tableModel->columnCount(); ++column) {
        const QString name = m_tableModel->headerData(column, Qt::Horizontal).toString();
        int width = headerMetrics.horizontalAdvance(name) + headerMargin;
        // At a screen width of 1600, five columns of 320 pixels are measured, and the sixth gets
        // its header width alone.
        if (measuredWidth < screenWidth) {
            for (int row = 0; row < screenRows; ++row) {
                const QString text = m_tableModel->data(m_tableModel->index(row, column)).toString();
                width = std::max(width, cellMetrics.horizontalAdvance(text) + margin);
                // Longer values cannot change a width that is already at its cap, so the remaining
                // rows are not read.
                if (width >= maximumFittedColumnWidth)
                    break;
            }
        }
        width = std::min(width, maximumFittedColumnWidth);
        measuredWidth += width;
        header->resizeSection(column, width);
    }
}

QueryResultCell QueryResultTable::cellAt(const QPoint &viewportPosition) const
{
    const int row = rowAt(viewportPosition.y());
    const int column = columnAt(viewportPosition.x());
    // Below the last row a column can still be found by its x position, so it is dropped to make
    // the whole cell invalid. Right of the last column the row stays and only the column is -1.
    return {row, row < 0 ? -1 : column};
}

void QueryResultTable::copyColumnValue(QueryResultCell cell) const
{
    // This check must come before the row access, because the cell may be the -1 default or lie
    // outside the held rows.
    if (!m_tableModel->containsCell(cell.row, cell.column))
        return;
    putOnClipboard(m_tableModel->rows()->row(static_cast<std::size_t>(cell.row)).field(cell.column).value());
}

void QueryResultTable::copyRow(QueryResultCell cell) const
{
    if (!m_tableModel->containsCell(cell.row, cell.column))
        return;
    // The column only has to be valid; every field of the row goes into the record.
    const std::vector<RowField> fields = m_tableModel->rows()->row(static_cast<std::size_t>(cell.row)).fields();
    putOnClipboard(csvLine(QList<RowField>(fields.begin(), fields.end())));
}

void QueryResultTable::contextMenuEvent(QContextMenuEvent *event)
{
    // Stored before the menu opens, because popup returns at once and the chosen action runs
    // later. The event position is already in viewport coordinates, as cellAt expects.
    m_menuCell = cellAt(event->pos());
    m_menu->popup(event->globalPos());
    event->accept();
}

void QueryResultTable::keyPressEvent(QKeyEvent *event)
{
    // The base class moves the current cell inside this call, so currentChanged runs while the
    // flag is set.
    m_handlingKey = true;
    QTableView::keyPressEvent(event);
    m_handlingKey = false;
}

void QueryResultTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Mouse moves are left to cellClicked, so a click is not reported twice. A model reset can
    // leave no current cell, which has no position to report.
    if (m_handlingKey && current.isValid())
        emit currentCellChanged({current.row(), current.column()});
}
