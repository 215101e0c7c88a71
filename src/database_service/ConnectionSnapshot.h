#pragma once

#include "SqliteConnection.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a script may change on the connection it runs on and that must not
// outlive it: the per-connection PRAGMAs (query_only, foreign_keys,
// trusted_schema, locking_mode), the journal mode, and the databases
// attached. Read before a script runs and put back after it. Worker thread.
class ConnectionSnapshot {
public:
    // The settings `connection` has now. A setting that cannot be read is
    // left out and later left alone.
    [[nodiscard]] static ConnectionSnapshot read(const SqliteConnection &connection);

    // Puts every setting back as it was read, detaches every database
    // attached since, and, with `journalModeToo`, sets the journal mode back
    // (after a failed script; a script that succeeded keeps the mode it set).
    // Only outside a transaction; a setting that cannot be put back is logged.
    void restore(const SqliteConnection &connection, bool journalModeToo) const;

private:
    std::vector<std::pair<std::string, std::string>> pragmas_; // name, value
    std::optional<std::string> journalMode_;
    std::optional<std::vector<std::string>> databases_;
};
