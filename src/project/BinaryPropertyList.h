#pragma once

#include "PlistUid.h"

#include <QByteArray>
#include <QVariant>

// A minimal reader and writer of binary property lists ("bplist00").
// Values map to QVariant: bool, qint64, double, QString, QByteArray,
// QVariantList (arrays and sets), QVariantMap (dictionaries with string keys)
// and PlistUid; a null object reads as an invalid QVariant. Pure; any thread.
class BinaryPropertyList
{
public:
    // Throws FileFormatError: tooShort, badMagic, or corrupt for any offset,
    // size, reference or nesting that does not fit the data. Shared objects
    // are decoded once, and reference cycles are rejected.
    [[nodiscard]] static QVariant read(const QByteArray &data);

    // Writes `value` with the types above; other types are written as their
    // string form.
    [[nodiscard]] static QByteArray write(const QVariant &value);
};
