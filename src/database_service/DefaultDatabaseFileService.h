#pragma once

#include "DatabaseFileService.h"

#include <QUrl>

class DefaultDatabaseFileService : public DatabaseFileService {
public:
    // True for an empty file (a database not yet written) and for a file whose
    // first 16 bytes are "SQLite format 3" and a NUL; false otherwise, and for
    // any file that cannot be opened or read. Never throws; synchronous.
    [[nodiscard]] static bool isValidSQLiteFile(const QUrl &url);

    [[nodiscard]] DatabaseFile databaseFile(const QString &path) const override;
};
