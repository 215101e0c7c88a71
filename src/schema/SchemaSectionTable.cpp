/*
 * A QTableWidget set up for reading, whose cells are filled by setText(), setMark() and setLink().
 * Each call makes a new item and gives it to the table, which replaces the old one, so the row
 * must exist beforehand. Marks and links also need a delegate, which is installed for the whole
 * column on first use. Link clicks pass from the delegate to the table's own linkActivated.
 */
#include "SchemaSectionTable.h"

#include "CentredMarkDelegate.h"
#include "SchemaLinkDelegate.h"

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
    // Fixed heights let fitHeightToRows() multiply the row count by rowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The last column fills the room the others leave, whatever width it was given.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // Null or another delegate fails the cast, so a column gets its mark delegate once. The view
    // does not own its delegates, so the table is made the parent.
    if (!qobject_cast<CentredMarkDelegate *>(itemDelegateForColumn(column)))
        setItemDelegateForColumn(column, new CentredMarkDelegate(this));
    if (on)
        item->setIcon(this->symbol(symbol));
    setItem(row, column, item);
}

void SchemaSectionTable::setLink(int row, int column, const QString &symbol, const QString &link,
                                 const QString &target, const QString &trailing)
{
    // The check also keeps the signal from being connected again for each link. Plain setText()
    // cells may share the column, as the delegate draws cells without a target as usual.
    if (!qobject_cast<SchemaLinkDelegate *>(itemDelegateForColumn(column))) {
        auto *delegate = new SchemaLinkDelegate(this);
        connect(delegate, &SchemaLinkDelegate::linkActivated, this, &SchemaSectionTable::linkActivated);
        setItemDelegateForColumn(column, delegate);
    }
    auto *item = new QTableWidgetItem;
    item->setIcon(this->symbol(symbol));
    item->setData(LinkRole, link);
    item->setData(LinkTargetRole, target);
    item->setData(TrailingTextRole, trailing);
    // The item has no display text, so the link is given to assistive tools separately.
    item->setData(Qt::AccessibleTextRole, link);
    item->setToolTip(trailing.isEmpty() ? link : link + trailing);
    setItem(row, column, item);
}

QRect SchemaSectionTable::linkRect(int row, int column) const
{
    const QModelIndex index = model()->index(row, column);
    return SchemaLinkDelegate::linkRect(visualRect(index), fontMetrics(), index);
}

// With the default minimum, 0 rows give room for 1, 5 rows for 5 and 40 rows for 12, that is 26,
// 130 and 312 pixels of rows. Room for the horizontal scroll bar is added whether or not it shows.
void SchemaSectionTable::fitHeightToRows(int minimumRows)
{
    // Up to a dozen rows show whole; longer tables scroll.
    const int rows = qBound(minimumRows, rowCount(), 12);
    const int height = horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * frameWidth()
        + horizontalScrollBar()->sizeHint().height() + 2;
    setFixedHeight(height);
}

QIcon SchemaSectionTable::symbol(const QString &name)
{
    auto found = m_symbols.constFind(name);
    if (found == m_symbols.cend())
        found = m_symbols.insert(name, symbolIcon(name));
    return *found;
}
