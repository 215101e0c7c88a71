#pragma once

#include <QString>
#include <QtGlobal>

// A SQLite version number as the library encodes it (SQLITE_VERSION_NUMBER,
// the file header's "version last written"): major * 1000000 + minor * 1000
// + patch.
struct SqliteVersionNumber {
    quint32 value = 0;

    // "major.minor.patch" in plain decimal, e.g. 3042000 gives "3.42.0".
    [[nodiscard]] QString versionText() const;

    friend bool operator==(const SqliteVersionNumber &, const SqliteVersionNumber &) = default;
};
