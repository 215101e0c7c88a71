#pragma once

#include <QString>

// Whether the connection enforces foreign keys ("PRAGMA foreign_keys").
enum class ForeignKeySupport { enabled, disabled, notSupported };

// The case name, as shown to the user.
[[nodiscard]] QString foreignKeySupportName(ForeignKeySupport support);
