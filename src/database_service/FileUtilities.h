#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QFile;

// The size in bytes of the regular file at `path` (symbolic links followed);
// absent when there is no such file or its size cannot be read.
[[nodiscard]] std::optional<qint64> fileSizeAtPath(const QString &path);

// The first `count` bytes of the regular file at `path` (fewer when the file
// is shorter). Absent when the file cannot be read; `problem`, when given,
// then receives why: the system's reason ("No such file or directory",
// "Permission denied", ...), "is a folder" or "is not a regular file". Never
// blocks: the file is examined (symbolic links followed) before it is
// opened, anything but a regular file is refused, and it is opened without
// waiting, so a FIFO or a device never holds the caller.
[[nodiscard]] std::optional<QByteArray> readFileStart(const QString &path, qint64 count, QString *problem = nullptr);

// The regular file at `path`, open for reading, examined and opened as
// readFileStart does, so that a FIFO or a device never holds the caller.
// Null when it cannot be opened; `problem`, when given, then receives why.
[[nodiscard]] std::unique_ptr<QFile> openRegularFile(const QString &path, QString *problem = nullptr);

// Why the file at `path` cannot be opened as a database file, in the words of
// readFileStart; nothing for a regular file that can be opened for reading.
[[nodiscard]] std::optional<QString> databaseFileProblem(const QString &path);
