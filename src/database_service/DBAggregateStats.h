#pragma once

#include <QString>
#include <QUuid>
#include <QtGlobal>

// The dbstat figures of one table or index, summed over its pages.
struct DBAggregateStats {
    QUuid id; // new for every row read
    QString name;
    bool isTable = false;
    qint64 totalPagesUsed = 0; // interior, leaf and overflow pages
    qint64 ncell = 0;
    qint64 payload = 0;
    qint64 unused = 0; // bytes unused on the object's pages
    qint64 mxPayload = 0;
    qint64 pgSize = 0; // bytes in all the object's pages
};
