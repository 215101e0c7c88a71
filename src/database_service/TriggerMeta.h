#pragma once

#include <QString>

// One trigger of a schema listing.
struct TriggerMeta {
    QString name;

    friend bool operator==(const TriggerMeta &, const TriggerMeta &) = default;
};
