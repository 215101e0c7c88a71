#pragma once

#include "DatabaseSettingJournalMode.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// Per-database options stored with the connection. JSON {"journalMode": ...}.
struct DatabaseConfiguration {
    DatabaseSettingJournalMode journalMode = DatabaseSettingJournalMode::dontChange;

    // The configuration of every newly added database (journal mode dontChange).
    [[nodiscard]] static DatabaseConfiguration defaultConfiguration() { return {}; }

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<DatabaseConfiguration> fromJson(const QJsonValue &json);

    friend bool operator==(const DatabaseConfiguration &, const DatabaseConfiguration &) = default;
};
