#include "ReferencesView.h"

#include "SchemaSectionHeader.h"
#include "SchemaSectionTable.h"
#include "SchemaTexts.h"

#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReferencesView::ReferencesView(const QString &tableName, const References &references,
                               const std::shared_ptr<DatabaseMetadataService> &metadata,
                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("schema-references"));
    const auto nodes = references.forTable.constFind(tableName);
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
        const ReferenceNode &node = nodes->at(row);
        m_table->setText(row, columnColumn, node.fromColumnName, node.fromColumnName);
        m_table->setText(row, fromTableColumn, QString());
        auto *cell = new QWidget;
        auto *cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(4, 0, 4, 0);
        cellRow->setSpacing(0);
        auto *arrow = new QLabel;
        arrow->setPixmap(symbolIcon(QStringLiteral("arrow.left"))
                             .pixmap(QSize(fontMetrics().height(), fontMetrics().height()), devicePixelRatioF()));
        auto *link = new QPushButton(node.toTableName);
        link->setObjectName(QStringLiteral("references-link"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-decoration: underline; }"));
        connect(link, &QPushButton::clicked, this, [weakMetadata, table = node.toTableName, open = openSchemaWindow] {
            if (const auto alive = weakMetadata.lock(); alive && open)
                open(alive, table);
        });
        cellRow->addWidget(arrow);
        cellRow->addSpacing(6);
        cellRow->addWidget(link);
        cellRow->addStretch(1);
        m_table->setCellWidget(row, fromTableColumn, cell);
        m_table->setText(row, fromColumnColumn, node.toColumnName);
    }
    m_table->fitHeightToRows();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_table);
}
