#pragma once

#include "DatabaseHeader.h"

#include <QtGlobal>

// What the file system and the header say about one database file, read
// without a connection.
struct DatabaseFile {
    qint64 fileSize = 0; // bytes as the file system reports them; 0 when unknown
    DatabaseHeader header;
};
