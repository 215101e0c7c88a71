/*
 * Derives a column's affinity from its declared type by substring tests, and turns affinities into
 * their SQL names.
 */
#include "ColumnInfo.h"

ColumnInfo::Affinity ColumnInfo::affinityForDeclaredType(const QString &declaredType)
{
    // The rules are applied in this order; the first that matches wins.
    const QString type = declaredType.toUpper();
    // Any "INT" wins, even inside a longer word: "FLOATING POINT" is INTEGER through "POINT",
    // never reaching the "FLOA" test.
    if (type.contains(QLatin1String("INT")))
        return Affinity::INTEGER;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return Affinity::TEXT;
    if (type.contains(QLatin1String("BLOB")) || type.trimmed().isEmpty())
        return Affinity::BLOB;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return Affinity::REAL;
    // What is left, such as "DECIMAL(10,2)" or "DATE", is NUMERIC.
    return Affinity::NUMERIC;
}

QString ColumnInfo::affinityName(Affinity affinity)
{
    switch (affinity) {
    case Affinity::NUMERIC:
        return QStringLiteral("NUMERIC");
    case Affinity::INTEGER:
        return QStringLiteral("INTEGER");
    case Affinity::REAL:
        return QStringLiteral("REAL");
    case Affinity::TEXT:
        return QStringLiteral("TEXT");
    case Affinity::BLOB:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled one.
    return {};
}
