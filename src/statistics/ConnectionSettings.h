#pragma once

#include <QString>

#include <optional>

// What the facts form and the information panel show of a connection's
// settings, as texts: each has the fallback of its row already applied.
struct ConnectionSettings
{
    QString sqliteVersion = QStringLiteral("N/A");
    QString maxPageCount = QStringLiteral("N/A");
    QString foreignKeys = QStringLiteral("N/A");
    QString journalMode = QStringLiteral("N/A");
    QString readOnly = QStringLiteral("yes");
    // The pages the connection sees, those still in the write-ahead log
    // included; absent when the connection could not say.
    std::optional<qint64> pageCount;

    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};
