#pragma once

#include "ConnectionSettings.h"
#include "FactRow.h"

#include "database_service/DBGlobalStats.h"
#include "database_service/DatabaseFile.h"
#include "database_service/SchemaInformation.h"

#include <QList>

#include <optional>

// The lines of a database's facts form: the library version, the file's
// size and header, the page limit, the connection's settings and, once the
// statistics have been loaded, the space totals. Pure; numbers follow the
// current locale.
class DatabaseFacts
{
public:
    struct Input
    {
        // Absent while there is no service with a metadata service: no lines.
        std::optional<ConnectionSettings> settings;
        std::optional<DatabaseFile> file;
        std::optional<DBGlobalStats> global;
        std::optional<SchemaInformation> schema;
    };

    [[nodiscard]] static QList<FactRow> rows(const Input &input);

    // "1 MB", or "1 MB + 2.2 MB in the write-ahead log".
    [[nodiscard]] static QString fileSize(const DatabaseFile &file);
    // "4 (tables: 3, index: 1)".
    [[nodiscard]] static QString tablesAndIndexes(const SchemaInformation &schema);
    // The page size of the header, with 1 standing for 65536.
    [[nodiscard]] static qint64 pageSize(const DatabaseHeader &header);
};
