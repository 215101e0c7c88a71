#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The journal mode a database is set to when its connection opens;
// `dontChange` leaves the file's own mode. Stored in JSON by case name.
enum class DatabaseSettingJournalMode {
    dontChange,
    wal,
    delete_,
    truncate,
    persist,
    memory,
    off,
};

// The case name ("dontChange", "wal", "delete", ...).
[[nodiscard]] QString journalModeName(DatabaseSettingJournalMode mode);
// The PRAGMA journal_mode keyword ("WAL", "DELETE", ...); empty for dontChange.
// The only source of journal-mode text that goes into SQL.
[[nodiscard]] QString journalModePragmaValue(DatabaseSettingJournalMode mode);
[[nodiscard]] QJsonValue journalModeToJson(DatabaseSettingJournalMode mode);
[[nodiscard]] std::optional<DatabaseSettingJournalMode> journalModeFromJson(const QJsonValue &json);
