/*
 * Builds the top section of the schema window in its constructor: a header line above a table with
 * one row per column. The row count may arrive later, so setRowCount() can rewrite the title at
 * any time. Clicks are passed outwards: the button emits showDDLRequested, and a foreign-key link
 * calls the openSchemaWindow callback with the metadata service and the target table.
 */
#include "SchemaTableView.h"

#include "ForeignKeyCheckView.h"
#include "SchemaSectionTable.h"
#include "SchemaTexts.h"

#include "project/AppSymbol.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label has no parent until a layout takes it; `owner` is only asked for its pixel ratio.
QLabel *symbolLabel(const QString &symbol, int side, QWidget *owner)
{
    auto *label = new QLabel;
    label->setPixmap(symbolIcon(symbol).pixmap(QSize(side, side), owner->devicePixelRatioF()));
    return label;
}

} // namespace

// The child widgets are made without a parent and become this view's children when their layouts
// are installed at the end.
SchemaTableView::SchemaTableView(const QString &tableName, const QList<ColumnInfo> &columns,
                                 const QSet<QString> &uniqueColumns,
                                 const std::shared_ptr<DatabaseMetadataService> &metadata,
                                 const SchemaDetailViewModel::ForeignKeyCheck &foreignKeyCheck,
                                 OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_tableName(tableName)
    , m_title(new QLabel)
    , m_check(new ForeignKeyCheckView(tableName, foreignKeyCheck))
    , m_showSQL(new QPushButton(symbolIcon(QStringLiteral("doc")), tr("Show SQL for this table")))
    , m_table(new SchemaSectionTable({{tr("Name"), 110},
                                      {tr("Declared type"), 95},
                                      {tr("Column type affinity"), 120},
                                      {tr("Not Null"), 60},
                                      {tr("Default value"), 80},
                                      {tr("Unique"), 55},
                                      {tr("Foreign key"), 420}}))
{
    setObjectName(QStringLiteral("schema-table"));
    m_title->setObjectName(QStringLiteral("schema-table-title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    m_title->setTextFormat(Qt::PlainText);
    // Gives the title its text without a count until one is known.
    setRowCount(std::nullopt);

    m_showSQL->setObjectName(QStringLiteral("schema-show-sql"));
    m_showSQL->setFlat(true);
    m_showSQL->setCursor(Qt::PointingHandCursor);
    m_showSQL->setAutoDefault(false);
    connect(m_showSQL, &QPushButton::clicked, this, &SchemaTableView::showDDLRequested);

    auto *header = new QHBoxLayout;
    // No general spacing, so the only fixed gap is the one added between symbol and title.
    header->setSpacing(0);
    header->addWidget(symbolLabel(AppSymbol::table, QFontMetrics(titleFont).height(), this));
    header->addSpacing(6);
    header->addWidget(m_title);
    header->addWidget(m_check);
    header->addStretch(1);
    header->addWidget(m_showSQL);

    m_table->setObjectName(QStringLiteral("schema-columns"));
    // The rows must exist before the loop, as items can only be set in existing cells.
    m_table->setRowCount(int(columns.size()));
    for (int row = 0; row < columns.size(); ++row) {
        const ColumnInfo &column = columns.at(row);
        // The name is its own tooltip, since a long one is cut off in the narrow column.
        m_table->setText(row, nameColumn, column.name, column.name);
        if (column.isPartofPrimaryKeyConstraint)
            m_table->item(row, nameColumn)->setIcon(m_table->symbol(QStringLiteral("key")));
        // item() is not null here because setText() has just set it. The flag is stored beside the
        // icon under Qt::UserRole, as setMark() does.
        m_table->item(row, nameColumn)->setData(Qt::UserRole, column.isPartofPrimaryKeyConstraint);
        m_table->setText(row, declaredTypeColumn, column.declaredType.value_or(QString()));
        m_table->setText(row, affinityColumn, ColumnInfo::affinityName(column.typeAffinity));
        m_table->setMark(row, notNullColumn, column.isNotNull);
        const QString defaultText = column.defaultValue.value_or(QStringLiteral("-"));
        m_table->setText(row, defaultColumn, defaultText, defaultText);
        m_table->setMark(row, uniqueColumn, uniqueColumns.contains(column.name));
        // A link is shown only if the foreign key starts from this very column; otherwise the cell
        // holds "-".
        if (column.references && column.references->fromColumn == column.name) {
            const ColumnInfo::ForeignKey &key = *column.references;
            // A key to `id` in `orders` with CASCADE on update and no delete action reads
            // "orders[id] | on update: CASCADE | on delete: NO ACTION". arg() with two texts fills
            // both places in one pass, so a "%2" inside the first is left alone.
            m_table->setLink(row, foreignKeyColumn, QStringLiteral("arrow.right"), SchemaTexts::foreignKeyLink(key),
                             key.table,
                             QStringLiteral(" | %1 | %2").arg(SchemaTexts::onUpdate(key), SchemaTexts::onDelete(key)));
        } else {
            m_table->setText(row, foreignKeyColumn, tr("-"));
        }
    }
    // Needs the final row count, so it follows the loop.
    m_table->fitHeightToRows();
    // The links hold the metadata service weakly.
    const std::weak_ptr<DatabaseMetadataService> weakMetadata = metadata;
    // lock() keeps the service alive for the length of the call. If the service is gone or the
    // callback is empty, the click does nothing.
    connect(m_table, &SchemaSectionTable::linkActivated, this,
            [weakMetadata, open = std::move(openSchemaWindow)](const QString &table) {
                if (const auto alive = weakMetadata.lock(); alive && open)
                    open(alive, table);
            });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_table);
}

void SchemaTableView::setRowCount(std::optional<qint64> rowCount)
{
    m_title->setText(SchemaTexts::title(m_tableName, rowCount));
}
