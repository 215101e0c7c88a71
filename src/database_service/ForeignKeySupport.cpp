/*
 * Maps each foreign key state to its fixed word.
 */
#include "ForeignKeySupport.h"

QString foreignKeySupportName(ForeignKeySupport support)
{
    switch (support) {
    case ForeignKeySupport::enabled:
        return QStringLiteral("enabled");
    case ForeignKeySupport::disabled:
        return QStringLiteral("disabled");
    case ForeignKeySupport::notSupported:
        return QStringLiteral("notSupported");
    }
    // Reached only for a value outside the enumerators.
    return {};
}
