#pragma once

#include <QStringList>

// The file-name extensions of SQLite database files the open panels and the
// file drop accept, in order.
[[nodiscard]] const QStringList &sqliteDatabaseFileTypes();

// Name filters for a file dialog ("*.sqlite", "*.db", ...).
[[nodiscard]] QStringList sqliteDatabaseFileNameFilters();
