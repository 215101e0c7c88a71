#pragma once

#include "OpenSchemaWindow.h"
#include "SchemaDetailViewModel.h"

#include "database_service/ColumnInfo.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class DatabaseMetadataService;
class ForeignKeyCheckView;
class QLabel;
class QPushButton;
class SchemaSectionTable;

// The top section of the schema window: the title with the row count, the
// outcome of the foreign-key check, "Show SQL for this table", and one row
// per column of the table with its name and primary-key mark, declared
// type, affinity, NOT NULL and unique marks, default and foreign key.
// GUI thread.
class SchemaTableView : public QWidget
{
    Q_OBJECT

public:
    enum Column { nameColumn, declaredTypeColumn, affinityColumn, notNullColumn, defaultColumn, uniqueColumn,
                  foreignKeyColumn };

    SchemaTableView(const QString &tableName, const QList<ColumnInfo> &columns, const QSet<QString> &uniqueColumns,
                    const std::shared_ptr<DatabaseMetadataService> &metadata,
                    const SchemaDetailViewModel::ForeignKeyCheck &foreignKeyCheck, OpenSchemaWindow openSchemaWindow,
                    QWidget *parent = nullptr);

    // Shows the count in the title, or no count.
    void setRowCount(std::optional<qint64> rowCount);

    [[nodiscard]] QLabel *title() const noexcept { return m_title; }
    [[nodiscard]] ForeignKeyCheckView *foreignKeyCheck() const noexcept { return m_check; }
    [[nodiscard]] QPushButton *showSQLButton() const noexcept { return m_showSQL; }
    [[nodiscard]] SchemaSectionTable *table() const noexcept { return m_table; }

signals:
    void showDDLRequested();

private:
    QString m_tableName;
    QLabel *m_title;
    ForeignKeyCheckView *m_check;
    QPushButton *m_showSQL;
    SchemaSectionTable *m_table;
};
