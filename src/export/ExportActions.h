#pragma once

#include "ExportAction.h"
#include "QueryResultSnapshot.h"

#include <QUrl>

// The two exports the panel starts.
namespace ExportActions {

// Writes `result` to the file at `url` through a temporary file beside it
// that replaces the file only when the whole result was written: a
// cancelled or failed export leaves the file as it was.
[[nodiscard]] ExportAction fileExportAction(QueryResultSnapshot result, QUrl url);

// Writes `result` into a string and puts it on the clipboard as plain text,
// unless the run is cancelled first.
[[nodiscard]] ExportAction clipboardExportAction(QueryResultSnapshot result);

} // namespace ExportActions
