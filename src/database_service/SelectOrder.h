#pragma once

#include <QString>

// The ORDER BY of a composed SELECT: one column, quoted when it goes into SQL.
struct SelectOrder {
    QString column;
    bool descending = false;
};
