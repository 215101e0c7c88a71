#pragma once

#include <QMetaType>
#include <QtGlobal>

// A reference from one object of a keyed archive to another (a property-list
// UID value), kept apart from plain integers.
struct PlistUid
{
    quint64 value = 0;

    friend bool operator==(const PlistUid &, const PlistUid &) = default;
};

Q_DECLARE_METATYPE(PlistUid)
