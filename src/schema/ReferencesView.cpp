/*
 * Looks up the table's entry in the reference map and lists its nodes, one per row, with a link in
 * the middle column. A missing or empty entry hides the widget before a table is built, which
 * leaves m_table null. An activated link passes its table name to the callback if the service is
 * still alive by then.
 */
#include "ReferencesView.h"

#include "SchemaSectionHeader.h"
#include "SchemaSectionTable.h"
#include "SchemaTexts.h"

#include <QVBoxLayout>

ReferencesView::ReferencesView(const QString &tableName, const References &references,
                               const std::shared_ptr<DatabaseMetadataService> &metadata,
                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("schema-references"));
    const auto nodes = references.forTable.constFind(tableName);
    // The end test must stay first, since an end iterator may not be dereferenced.
    if (nodes == references.forTable.cend() || nodes->isEmpty()) {
        hide();
        return;
    }
    auto *header =
        schemaSectionHeader(SchemaTexts::referencesTitle(tableName), QStringLiteral("key.horizontal"), this);

    m_table = new SchemaSectionTable({{tr("Column"), 150}, {tr("From table"), 200}, {tr("Column"), 150}});
    m_table->setObjectName(QStringLiteral("schema-references-table"));
    m_table->setRowCount(int(nodes->size()));
    const std::weak_ptr<DatabaseMetadataService> weakMetadata = metadata;
    for (int row = 0; row < nodes->size(); ++row) {
        // The node's names run opposite to the headings: toTableName goes under "From table", and
        // fromColumnName fills the first column.
        const ReferenceNode &node = nodes->at(row);
        m_table->setText(row, columnColumn, node.fromColumnName, node.fromColumnName);
        m_table->setLink(row, fromTableColumn, QStringLiteral("arrow.left"), node.toTableName, node.toTableName);
        m_table->setText(row, fromColumnColumn, node.toColumnName);
    }
    m_table->fitHeightToRows();
    connect(m_table, &SchemaSectionTable::linkActivated, this, [weakMetadata, open = openSchemaWindow](const QString &table) {
        if (const auto alive = weakMetadata.lock(); alive && open)
            open(alive, table);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_table);
}
