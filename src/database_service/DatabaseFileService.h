#pragma once

#include "DatabaseFile.h"

#include <QString>

// Reads database files directly, without a connection.
class DatabaseFileService {
public:
    virtual ~DatabaseFileService() = default;

    // The size and decoded header of the file at `path`. Throws
    // DatabaseFileError when fewer than the 100 header bytes can be read or
    // they are no SQLite header; so an empty file has no record.
    [[nodiscard]] virtual DatabaseFile databaseFile(const QString &path) const = 0;
};
