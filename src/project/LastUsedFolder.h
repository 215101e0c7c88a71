#pragma once

#include <QString>

// The folder a file dialog last took a file of one kind from, kept in the
// settings per kind ("sql", "database", "blob", ...), so that the next dialog
// for that kind opens there. GUI thread.
class LastUsedFolder
{
public:
    // The folder kept for `kind` while it still exists, else the home folder.
    [[nodiscard]] static QString folder(const QString &kind);
    // Keeps the folder of `filePath` for `kind`.
    static void remember(const QString &kind, const QString &filePath);
    [[nodiscard]] static QString settingsKey(const QString &kind);
};
