#pragma once

#include <QString>

// One index of a schema listing.
struct IndexMeta {
    QString name;

    friend bool operator==(const IndexMeta &, const IndexMeta &) = default;
};
