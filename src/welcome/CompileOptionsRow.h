#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

// One row of the compile-options window: an option and its value.
struct CompileOptionsRow
{
    QUuid id;
    QString key;
    QString value;

    // The rows for `options`, in order: an option holding "=" splits at
    // every "=" with empty pieces dropped; exactly two pieces give key and
    // value, anything else keeps the whole text as key with no value.
    [[nodiscard]] static QList<CompileOptionsRow> rows(const QStringList &options);
};
