#pragma once

#include "DatabaseHeader.h"

#include <QtGlobal>

// What the file system and the header say about one database file, read
// without a connection.
struct DatabaseFile {
    qint64 fileSize = 0; // bytes as the file system reports them; 0 when unknown
    // The "-wal" file beside it: pages written but not yet checkpointed into
    // the main file. 0 when there is none.
    qint64 walSize = 0;
    DatabaseHeader header;
};
