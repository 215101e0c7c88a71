#include "ConnectionSnapshot.h"

#include "DatabaseLogging.h"
#include "QuoteIdentifier.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace {
// In the order they are put back: query_only first, so that nothing after
// it is refused as a write.
constexpr std::array<const char *, 4> restoredPragmas{"query_only", "foreign_keys", "trusted_schema", "locking_mode"};

// Reads the names to the end before returning, so a caller can detach databases without a
// statement still stepping over the list. Ending on anything but SQLITE_DONE throws, so a partial
// list never passes for the full one.
std::vector<std::string> attachedNames(const SqliteConnection &connection)
{
    std::vector<std::string> names;
    SqliteStatement statement = connection.prepare("SELECT name FROM pragma_database_list");
    int rc = SQLITE_ROW;
    while ((rc = statement.step()) == SQLITE_ROW)
        names.emplace_back(statement.columnText(0));
    if (rc != SQLITE_DONE)
        throw connection.lastError(rc);
    return names;
}

void logFailure(const char *what, const SqliteError &error)
{
    qCWarning(lcDatabase).noquote() << "Putting back" << what << "after a script:" << error.summary();
}
} // namespace

ConnectionSnapshot ConnectionSnapshot::read(const SqliteConnection &connection)
{
    ConnectionSnapshot settings;
    for (const char *name : restoredPragmas) {
        try {
            if (auto value = connection.singleText(std::string("PRAGMA ") + name))
                settings.pragmas_.emplace_back(name, std::move(*value));
        } catch (const SqliteError &error) {
            qCWarning(lcDatabase).noquote() << "Reading" << name << "failed:" << error.summary();
        }
    }
    try {
        // Assigned before the list is read: if listing the databases throws, the journal mode is
        // still kept.
        settings.journalMode_ = connection.singleText("PRAGMA journal_mode");
        settings.databases_ = attachedNames(connection);
    } catch (const SqliteError &error) {
        qCWarning(lcDatabase).noquote() << "Reading the journal mode or the databases failed:" << error.summary();
    }
    return settings;
}

void ConnectionSnapshot::restore(const SqliteConnection &connection, bool journalModeToo) const
{
    // Inside a transaction SQLite silently ignores a change of foreign_keys, and the journal mode
    // cannot be switched.
    if (!connection.autocommit())
        return;
    // Without a recorded list, databases attached before the script could not be told from those
    // it added, so none is detached.
    if (databases_) {
        try {
            for (const std::string &name : attachedNames(connection)) {
                // "temp" may appear in the list only after the script created a temporary object;
                // neither it nor "main" can be detached.
                if (name != "main" && name != "temp"
                    && std::find(databases_->begin(), databases_->end(), name) == databases_->end())
                    connection.run("DETACH DATABASE " + quoteIdentifier("\"", name));
            }
        } catch (const SqliteError &error) {
            logFailure("the attached databases", error);
        }
    }
    bool lockingModeChanged = false;
    // The values are SQLite's own answers (numbers and mode names), never
    // text of the script.
    for (const auto &[name, value] : pragmas_) {
        try {
            // Unchanged settings are not written again. If locking_mode was read as "normal" and
            // the script made it "exclusive", the values differ, "normal" is written and the flag
            // below is set.
            if (connection.singleText("PRAGMA " + name) == value)
                continue;
            connection.run("PRAGMA " + name + " = " + value);
            lockingModeChanged = lockingModeChanged || name == "locking_mode";
        } catch (const SqliteError &error) {
            logFailure(name.c_str(), error);
        }
    }
    try {
        if (journalModeToo && journalMode_ && connection.singleText("PRAGMA journal_mode") != journalMode_)
            connection.run("PRAGMA journal_mode = " + *journalMode_);
        // Back in normal locking mode, an exclusive lock is only given up
        // when the file is next read.
        if (lockingModeChanged)
            connection.run("SELECT count(*) FROM sqlite_schema");
    } catch (const SqliteError &error) {
        logFailure("the journal mode", error);
    }
}
