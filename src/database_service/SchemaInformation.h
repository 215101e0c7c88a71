#pragma once

#include "IndexMeta.h"
#include "TableMeta.h"
#include "TriggerMeta.h"
#include "ViewMeta.h"

#include <QList>

#include <optional>

// The objects of a database's schema by kind, each list in ascending order of
// name. A listing read from a database carries all four lists, maybe empty.
struct SchemaInformation {
    std::optional<QList<TableMeta>> tables;
    std::optional<QList<IndexMeta>> indexes;
    std::optional<QList<TriggerMeta>> trigger;
    std::optional<QList<ViewMeta>> views;

    friend bool operator==(const SchemaInformation &, const SchemaInformation &) = default;
};
