/*
 * Converts licence types to their raw values and back through one table, so the two directions
 * cannot disagree.
 */
#include "License.h"

#include <array>
#include <utility>

namespace {

// A new licence type needs a row here and a higher array size. AboutTexts builds its keys from
// these strings, so changing one means changing its key there as well.
constexpr std::array<std::pair<License::LicenseType, const char *>, 5> rawValues{{
    {License::LicenseType::mit, "mit"},
    {License::LicenseType::bsd3, "bsd3"},
    {License::LicenseType::publicDomain, "public-domain"},
    {License::LicenseType::lgpl3, "lgpl-3.0"},
    {License::LicenseType::unicode, "unicode"},
}};

} // namespace

std::optional<License::LicenseType> License::typeFromRawValue(QStringView text)
{
    for (const auto &[type, raw] : rawValues) {
        if (text == QLatin1String(raw))
            return type;
    }
    return std::nullopt;
}

QString License::rawValue(LicenseType type)
{
    for (const auto &[candidate, raw] : rawValues) {
        if (candidate == type)
            return QString::fromLatin1(raw);
    }
    return {};
}
