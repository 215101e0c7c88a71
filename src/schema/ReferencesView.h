#pragma once

#include "OpenSchemaWindow.h"

#include "database_service/References.h"

#include <QWidget>

#include <memory>

class DatabaseMetadataService;
class SchemaSectionTable;

// The foreign keys of other tables (or of the table itself) that refer to
// the window's table, one row per referencing column, each with a link that
// opens the referencing table's schema window while the metadata service is
// alive. Hidden when nothing refers to the table. GUI thread.
class ReferencesView : public QWidget
{
    Q_OBJECT

public:
    enum Column { columnColumn, fromTableColumn, fromColumnColumn };

    ReferencesView(const QString &tableName, const References &references,
                   const std::shared_ptr<DatabaseMetadataService> &metadata, OpenSchemaWindow openSchemaWindow,
                   QWidget *parent = nullptr);

    // Null when nothing refers to the table.
    [[nodiscard]] SchemaSectionTable *table() const noexcept { return m_table; }

private:
    SchemaSectionTable *m_table = nullptr;
};
