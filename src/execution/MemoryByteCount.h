#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// A memory size as a system monitor writes it: multiples of 1024 (KB, MB,
// GB, TB, PB), whole kilobytes, one decimal for megabytes and two from
// gigabytes on, trailing zeros dropped; "Zero KB" for nothing and
// "1 byte"/"N bytes" below a kilobyte. Numbers follow `locale`. Any thread.
[[nodiscard]] QString formatMemoryByteCount(std::int64_t bytes, const QLocale &locale = QLocale());
