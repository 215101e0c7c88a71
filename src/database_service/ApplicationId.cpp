/*
 * Maps an application id to a format name by scanning a small constant table, which keeps the
 * names as plain Latin-1 text until one is asked for.
 */
#include "ApplicationId.h"

#include <array>
#include <utility>

namespace {

struct KnownApplicationId {
    quint32 value;
    const char *name;
};

constexpr std::array knownApplicationIds{
    KnownApplicationId{0x0F055111, "Fossil repository"},
    KnownApplicationId{0x0F055112, "Fossil checkout"},
    KnownApplicationId{0x0F055113, "Fossil global configuration"},
    KnownApplicationId{0x42654462, "Bentley Systems BeSQLite Database"},
    KnownApplicationId{0x42654C6E, "Bentley Systems Localization File"},
    KnownApplicationId{0x45737269, "Esri Spatially-Enabled Database"},
    KnownApplicationId{0x47503130, "OGC GeoPackage version 1.0 file"},
    KnownApplicationId{0x47504B47, "OGC GeoPackage file"},
    KnownApplicationId{0x4D504258, "MBTiles tileset"},
};

} // namespace

std::optional<QString> ApplicationId::applicationIdName() const
{
    // The first equal entry wins, so values in the table have to stay unique. 0x47504B47 gives
    // "OGC GeoPackage file"; 0 matches no entry and falls through to the absent result.
    for (const auto &known : knownApplicationIds) {
        if (known.value == value)
            return QString::fromLatin1(known.name);
    }
    return std::nullopt;
}
