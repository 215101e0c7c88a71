#pragma once

#include <QLocale>
#include <QString>

// A file size as a file manager writes it: decimal units (1 KB = 1000
// bytes), whole kilobytes, one decimal for megabytes and two from gigabytes
// on, trailing zeros dropped; "Zero KB" for nothing and "1 byte"/"N bytes"
// below a kilobyte. Numbers follow `locale`. Any thread.
[[nodiscard]] QString formatFileByteCount(qint64 bytes, const QLocale &locale = QLocale());

// A memory size: the same rules in units of 1024 bytes (1 KB = 1024 bytes),
// so 512 MiB reads "512 MB".
[[nodiscard]] QString formatMemoryByteCount(qint64 bytes, const QLocale &locale = QLocale());
