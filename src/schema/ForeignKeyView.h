#pragma once

#include "OpenSchemaWindow.h"

#include "database_service/ColumnInfo.h"

#include <QWidget>

#include <memory>

class DatabaseMetadataService;
class QPushButton;

// The content of a foreign-key cell: an arrow, the referenced table and
// column as a link, then the ON UPDATE and ON DELETE actions. A click on the
// link opens a new schema window of the referenced table while the metadata
// service is alive. GUI thread.
class ForeignKeyView : public QWidget
{
    Q_OBJECT

public:
    ForeignKeyView(const ColumnInfo::ForeignKey &foreignKey, const std::shared_ptr<DatabaseMetadataService> &metadata,
                   OpenSchemaWindow openSchemaWindow, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *link() const noexcept { return m_link; }

private:
    QPushButton *m_link;
};
