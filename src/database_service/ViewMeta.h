#pragma once

#include <QString>

// One view of a schema listing.
struct ViewMeta {
    QString name;

    friend bool operator==(const ViewMeta &, const ViewMeta &) = default;
};
