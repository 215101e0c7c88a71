#pragma once

#include <QWidget>

#include <memory>

class DatabaseMetadataService;

// The window that will hold the schema of one table; for now it names the
// table. Every call of open makes a new window, titled with the table's name,
// which deletes itself when closed and keeps the metadata service it was
// given. GUI thread.
class SchemaWindowStandIn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 900;

    SchemaWindowStandIn(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table);

    // Opens a new window for the table, centred and in front.
    static SchemaWindowStandIn *open(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table);

private:
    std::shared_ptr<DatabaseMetadataService> m_metadata;
};
