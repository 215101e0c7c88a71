/*
 * Strips the prefix, parses the remaining digits as one number and takes the colour from its low
 * three bytes.
 */
#include "ColorFromHex.h"

#include <QStringView>

#include <algorithm>

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

std::optional<QColor> colorFromHex(const QString &hex, float alpha)
{
    QStringView digits;
    if (hex.startsWith(QLatin1String("0x")))
        digits = QStringView(hex).mid(2);
    else if (hex.startsWith(u'#'))
        digits = QStringView(hex).mid(1);
    // A missing prefix leaves digits empty and ends here too. Checking characters first rejects a
    // sign, which toLongLong() would accept.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;

    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // "#FF8000" gives 255, 128 and 0 before scaling.
    const auto component = [value](int shift) { return double((value >> shift) & 0xff) / 255.0; };
    return QColor::fromRgbF(float(component(16)), float(component(8)), float(component(0)), alpha);
}
