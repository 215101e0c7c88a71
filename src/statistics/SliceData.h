#pragma once

#include "ObjectType.h"

#include <QColor>
#include <QString>
#include <QUuid>

#include <optional>

// One slice of a pie chart. `label` is also the identity of the slice's
// legend row, so the labels of one chart are distinct; `type` is absent for
// a slice that stands for no single object (the remainder).
struct SliceData
{
    QUuid id;
    double val = 0;
    QColor color;
    QString label;
    std::optional<QString> subLabel;
    std::optional<ObjectType> type;
};
