#include "DatabaseSettingJournalMode.h"

#include <array>

namespace {
// The modes journalModeFromJson can recognise; one left out here could be written to JSON but not
// read back.
constexpr std::array allModes{
    DatabaseSettingJournalMode::dontChange, DatabaseSettingJournalMode::wal,
    DatabaseSettingJournalMode::delete_,    DatabaseSettingJournalMode::truncate,
    DatabaseSettingJournalMode::persist,    DatabaseSettingJournalMode::memory,
    DatabaseSettingJournalMode::off,
};
} // namespace

QString journalModeName(DatabaseSettingJournalMode mode)
{
    switch (mode) {
    case DatabaseSettingJournalMode::dontChange:
        return QStringLiteral("dontChange");
    case DatabaseSettingJournalMode::wal:
        return QStringLiteral("wal");
    case DatabaseSettingJournalMode::delete_:
        return QStringLiteral("delete");
    case DatabaseSettingJournalMode::truncate:
        return QStringLiteral("truncate");
    case DatabaseSettingJournalMode::persist:
        return QStringLiteral("persist");
    case DatabaseSettingJournalMode::memory:
        return QStringLiteral("memory");
    case DatabaseSettingJournalMode::off:
        return QStringLiteral("off");
    }
    return {};
}

QString journalModePragmaValue(DatabaseSettingJournalMode mode)
{
    // Empty text tells the caller that there is no mode to set.
    if (mode == DatabaseSettingJournalMode::dontChange)
        return {};
    return journalModeName(mode).toUpper();
}

QJsonValue journalModeToJson(DatabaseSettingJournalMode mode)
{
    return journalModeName(mode);
}

std::optional<DatabaseSettingJournalMode> journalModeFromJson(const QJsonValue &json)
{
    if (!json.isString())
        return std::nullopt;
    // The match is exact and case-sensitive: "wal" gives wal, but "WAL" gives no value.
    for (const auto mode : allModes) {
        if (json.toString() == journalModeName(mode))
            return mode;
    }
    return std::nullopt;
}
