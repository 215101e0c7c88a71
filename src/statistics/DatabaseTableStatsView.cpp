/*
 * Puts a table view on top of a model built from the given figures and turns clicks in the schema
 * column into calls of the open-schema callback. An event filter on the viewport changes the
 * cursor as the mouse moves. Filter and click handler both ask the model's hasSchemaLink, which
 * keeps the hand cursor in line with the rows that open something. The metadata service is merely
 * kept for the callback.
 */
#include "DatabaseTableStatsView.h"

#include "DatabaseTableStatsModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The pointing hand over a magnifier, the arrow elsewhere.
class LinkCursor : public QObject
{
public:
    // The table becomes the parent and deletes the filter, so the creator need not keep a pointer.
    LinkCursor(QTableView &table, const DatabaseTableStatsModel &model)
        : QObject(&table)
        , m_table(table)
        , m_model(model)
    {
        // Without tracking, move events arrive only while a button is pressed. The viewport, not
        // the table itself, receives them, and its coordinates are the ones indexAt expects.
        table.viewport()->setMouseTracking(true);
        table.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex index = m_table.indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // The index is invalid over empty space; that is tested first because hasSchemaLink
            // needs an existing row.
            const bool link = index.isValid() && index.column() == DatabaseTableStatsModel::schemaColumn
                              && m_model.hasSchemaLink(index.row());
            m_table.viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        // Passes the event on, so the table still handles the mouse as usual.
        return false;
    }

private:
    QTableView &m_table;
    const DatabaseTableStatsModel &m_model;
};

} // namespace

DatabaseTableStatsView::DatabaseTableStatsView(std::shared_ptr<DatabaseMetadataService> metadata,
                                               QList<DBAggregateStats> stats, QMap<QString, qint64> counts,
                                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_metadata(std::move(metadata))
    , m_openSchemaWindow(std::move(openSchemaWindow))
    , m_model(new DatabaseTableStatsModel(std::move(stats), std::move(counts), this))
    , m_table(new QTableView)
{
    setObjectName(QStringLiteral("database-table-stats"));
    m_table->setObjectName(QStringLiteral("database-table-stats-table"));
    // Must come before the per-column header calls below: the sections they address exist only
    // once the model supplies the columns.
    m_table->setModel(m_model);
    // Clicks are still reported without selection, which the schema link depends on.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setSortingEnabled(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Leaves 8 pixels around the text: a font height of 16 gives rows of 24.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Has to stay below the 24 pixels given to the icon columns.
    header->setMinimumSectionSize(18);
    header->setSectionResizeMode(DatabaseTableStatsModel::kindColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(DatabaseTableStatsModel::schemaColumn, QHeaderView::Fixed);
    header->resizeSection(DatabaseTableStatsModel::kindColumn, 24);
    header->resizeSection(DatabaseTableStatsModel::schemaColumn, 24);
    header->resizeSection(DatabaseTableStatsModel::nameColumn, 150);
    header->setSectionResizeMode(DatabaseTableStatsModel::rowsColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DatabaseTableStatsModel::pagesColumn, QHeaderView::ResizeToContents);
    // The last column fits its title and values too; a narrow window scrolls
    // rather than cut the title.
    header->setSectionResizeMode(DatabaseTableStatsModel::bytesColumn, QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new LinkCursor(*m_table, *m_model);
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == DatabaseTableStatsModel::schemaColumn)
            openSchema(index.row());
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void DatabaseTableStatsView::openSchema(int row) const
{
    // The range is checked before hasSchemaLink, which indexes the list directly. Clicks in the
    // schema column of an index or of SQLite's schema table end here, as those rows have no link.
    if (row < 0 || row >= m_model->rowCount() || !m_model->hasSchemaLink(row) || !m_openSchemaWindow)
        return;
    m_openSchemaWindow(m_metadata, m_model->stats(row).name);
}
