#pragma once

#include "BlobExportStrategy.h"

#include "database_service/RowField.h"

#include <QString>

#include <string>

// The text an export writes for one field, before the format's own
// escaping: for a field with BLOB bytes what `blobs` gives (whatever the
// field's type), else the field's display text unchanged, so NULL is
// written as "NULL". Pure; any thread.
[[nodiscard]] QString cellText(const RowField &field, BlobExportStrategy blobs);

// The same text as UTF-8, appended to `out`; the writers' fast path.
void appendCellText(std::string &out, const RowField &field, BlobExportStrategy blobs);
