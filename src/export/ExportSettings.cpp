/*
 * Keeps the export options in one settings entry; a missing entry reads as empty text, which
 * fromRawValue rejects, so the defaults are used.
 */
#include "ExportSettings.h"

#include "project/AppSettings.h"

namespace ExportSettings {

ExportOptions loadOptions()
{
    const auto store = AppSettings::store();
    return ExportOptions::fromRawValue(store->value(optionsKey).toString()).value_or(ExportOptions());
}

void saveOptions(const ExportOptions &options)
{
    const auto store = AppSettings::store();
    store->setValue(optionsKey, options.rawValue());
}

} // namespace ExportSettings
