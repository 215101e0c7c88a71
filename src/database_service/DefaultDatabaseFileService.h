#pragma once

#include "DatabaseFileService.h"

#include <QUrl>

class DefaultDatabaseFileService : public DatabaseFileService {
public:
    // True for an empty file (a database not yet written) and for a file whose
    // first 16 bytes are "SQLite format 3" and a NUL; false otherwise, and for
    // any file that cannot be opened or read. Only regular files are read, so
    // a FIFO or a device answers false at once. Never throws; synchronous.
    [[nodiscard]] static bool isValidSQLiteFile(const QUrl &url);

    // Throws DatabaseFileError; fileNotReadable carries the reason (a folder,
    // not a regular file, the system's reason).
    [[nodiscard]] DatabaseFile databaseFile(const QString &path) const override;
};
