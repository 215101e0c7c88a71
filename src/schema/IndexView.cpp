/*
 * Fills a seven-column table once, in the constructor, from the rows the generator makes. The
 * values of the Column enum are positions in the header list given to the table, so a change to
 * the order of one needs the same change in the other. Missing index details and collations leave
 * their cells unwritten, while a missing column name gets a substitute text.
 */
#include "IndexView.h"

#include "SchemaSectionHeader.h"
#include "SchemaSectionTable.h"

#include <QVBoxLayout>

IndexView::IndexView(const IndexInfoRowGenerator &rowGenerator, QWidget *parent)
    : QWidget(parent)
    , m_table(new SchemaSectionTable({{tr("Index name"), 160},
                                      {tr("Is unique"), 70},
                                      {tr("Partial index"), 70},
                                      {tr("Column name"), 150},
                                      {tr("Sorted descending?"), 100},
                                      {tr("Key column"), 80},
                                      {tr("Collation"), 100}}))
{
    setObjectName(QStringLiteral("schema-indexes"));
    auto *header = schemaSectionHeader(tr("Indexes"), QStringLiteral("doc.text"), this);

    m_table->setObjectName(QStringLiteral("schema-index-table"));
    const QList<IndexInfoRow> rows = rowGenerator.rows();
    m_table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const IndexInfoRow &entry = rows.at(row);
        if (entry.aboutIndex) {
            m_table->setText(row, indexNameColumn, entry.aboutIndex->indexName, entry.aboutIndex->indexName);
            // Without extended info neither mark is set, so an unknown flag is not passed on as
            // false.
            if (const auto &info = entry.aboutIndex->info) {
                m_table->setMark(row, uniqueColumn, info->isUnique);
                m_table->setMark(row, partialColumn, info->isPartialIndex);
            }
        }
        // SQLite gives no column name for the rowid entry of an index, hence the substitute.
        const QString name = entry.indexColumn.indexedColumnName.value_or(QStringLiteral("rowId"));
        m_table->setText(row, columnNameColumn, name, name);
        m_table->setMark(row, descendingColumn, entry.indexColumn.isSortedDescending);
        m_table->setMark(row, keyColumn, entry.indexColumn.isKeyColumn);
        if (const auto &collation = entry.indexColumn.collatingSequenceName)
            m_table->setText(row, collationColumn, *collation, *collation);
    }
    m_table->fitHeightToRows(3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // The table was created without a parent; adding it to the layout makes this widget its owner.
    layout->addWidget(m_table);
}
