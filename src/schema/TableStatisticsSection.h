#pragma once

#include <QString>

#include <functional>
#include <memory>

class DatabaseMetadataService;
class QWidget;

// The table size section of a schema window. The statistics live in a
// module this one may not reach, so the application installs the maker
// when it starts; until then the schema window has no such section. GUI
// thread.
class TableStatisticsSection
{
public:
    using Make = std::function<QWidget *(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table)>;

    static void install(Make make);
    // A new section for `table`, or null without a maker.
    [[nodiscard]] static QWidget *make(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table);

private:
    static Make &installed();
};
