/*
 * Keeps one process-wide maker: install replaces the previous one, and make calls it with its own
 * arguments.
 */
#include "TableStatisticsSection.h"

void TableStatisticsSection::install(Make make)
{
    installed() = std::move(make);
}

QWidget *TableStatisticsSection::make(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table)
{
    return installed() ? installed()(metadata, table) : nullptr;
}

TableStatisticsSection::Make &TableStatisticsSection::installed()
{
    static Make make;
    return make;
}
