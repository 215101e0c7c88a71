/*
 * Lays out one foreign key as a single row and turns a click on its link into a call of the given
 * callback. The click handler owns copies of what it needs, the table name and the callback, so it
 * does not depend on the constructor's arguments later. The metadata service is held weakly and
 * locked at the moment of the click.
 */
#include "ForeignKeyView.h"

#include "SchemaTexts.h"

#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ForeignKeyView::ForeignKeyView(const ColumnInfo::ForeignKey &foreignKey,
                               const std::shared_ptr<DatabaseMetadataService> &metadata,
                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_link(new QPushButton(SchemaTexts::foreignKeyLink(foreignKey)))
{
    setObjectName(QStringLiteral("foreign-key"));
    auto *arrow = new QLabel;
    const int side = fontMetrics().height();
    arrow->setPixmap(symbolIcon(QStringLiteral("arrow.right")).pixmap(QSize(side, side), devicePixelRatioF()));

    m_link->setObjectName(QStringLiteral("foreign-key-link"));
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-decoration: underline; }"));
    // A shared pointer in the handler would keep the service alive for as long as this row exists.
    const std::weak_ptr<DatabaseMetadataService> weakMetadata = metadata;
    connect(m_link, &QPushButton::clicked, this,
            [weakMetadata, table = foreignKey.table, open = std::move(openSchemaWindow)] {
                // The callback is tested too, because calling an empty std::function throws.
                if (const auto alive = weakMetadata.lock(); alive && open)
                    open(alive, table);
            });

    auto *onUpdate = new QLabel(SchemaTexts::onUpdate(foreignKey));
    onUpdate->setObjectName(QStringLiteral("foreign-key-on-update"));
    auto *onDelete = new QLabel(SchemaTexts::onDelete(foreignKey));
    onDelete->setObjectName(QStringLiteral("foreign-key-on-delete"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    row->addWidget(arrow);
    row->addSpacing(6);
    row->addWidget(m_link);
    // The stretch takes the spare width and so pushes both actions to the right edge.
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral(" | ")));
    row->addWidget(onUpdate);
    row->addWidget(new QLabel(QStringLiteral(" | ")));
    row->addWidget(onDelete);
}
