#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The size in bytes of the regular file at `path` (symbolic links followed);
// absent when there is no such file or its size cannot be read.
[[nodiscard]] std::optional<qint64> fileSizeAtPath(const QString &path);
