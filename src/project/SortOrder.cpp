/*
 * Turns a sort order into its stored name and back, and compares names, or two databases by their
 * contexts' names, under that order.
 */
#include "SortOrder.h"

#include "Database.h"

namespace {

// Orders by code point: UTF-16 order differs from it for characters above
// the surrogate range.
bool scalarLess(const QString &a, const QString &b)
{
    // Composition makes "e" plus a combining acute accent equal to the single "é".
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

} // namespace

QString sortOrderName(SortOrder order)
{
    return order == SortOrder::nameAsc ? QStringLiteral("nameAsc") : QStringLiteral("nameDesc");
}

std::optional<SortOrder> sortOrderFromName(const QString &name)
{
    if (name == QLatin1String("nameAsc"))
        return SortOrder::nameAsc;
    if (name == QLatin1String("nameDesc"))
        return SortOrder::nameDesc;
    return std::nullopt;
}

bool compare(const QString &a, const QString &b, SortOrder order)
{
    // Swapping the operands, not negating the result, keeps equal names false in both directions,
    // as a strict ordering for sorting requires.
    return order == SortOrder::nameAsc ? scalarLess(a, b) : scalarLess(b, a);
}

bool compare(const Database &a, const Database &b, SortOrder order)
{
    return compare(a.databaseContext()->name(), b.databaseContext()->name(), order);
}
