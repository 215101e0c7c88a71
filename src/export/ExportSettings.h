#pragma once

#include "ExportOptions.h"

#include <QString>

// Where the export panel keeps the user's export options between uses: the
// options' JSON text in the application's settings.
namespace ExportSettings {

inline const QString optionsKey = QStringLiteral("resultSetExportOptions");

// The stored options; the defaults (csv, comma, skip) when nothing readable
// is stored.
[[nodiscard]] ExportOptions loadOptions();
void saveOptions(const ExportOptions &options);

} // namespace ExportSettings
