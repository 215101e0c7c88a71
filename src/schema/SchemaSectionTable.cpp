#include "SchemaSectionTable.h"

#include "widgets/SymbolIcon.h"

#include <QHeaderView>
#include <QScrollBar>

SchemaSectionTable::SchemaSectionTable(const QList<Column> &columns, QWidget *parent)
    : QTableWidget(0, int(columns.size()), parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QStringList titles;
    for (const Column &column : columns)
        titles.append(column.title);
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
}

void SchemaSectionTable::setText(int row, int column, const QString &text, const QString &toolTip)
{
    auto *item = new QTableWidgetItem(text);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    setItem(row, column, item);
}

void SchemaSectionTable::setMark(int row, int column, bool on, const QString &symbol)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, on);
    if (on)
        item->setIcon(symbolIcon(symbol));
    setItem(row, column, item);
}

void SchemaSectionTable::fitHeightToRows(int minimumRows)
{
    const int rows = qMax(rowCount(), minimumRows);
    const int height = horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * frameWidth()
        + (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0);
    setMinimumHeight(qMin(height, horizontalHeader()->sizeHint().height() + 4 * rowHeight + 2 * frameWidth()));
    setMaximumHeight(height + 2);
}
