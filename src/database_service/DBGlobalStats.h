#pragma once

#include <QtGlobal>

// The dbstat totals of the whole database file.
struct DBGlobalStats {
    qint64 pgSize = 0; // bytes in all pages
    qint64 unused = 0;
    qint64 payload = 0;

    friend bool operator==(const DBGlobalStats &, const DBGlobalStats &) = default;
};
