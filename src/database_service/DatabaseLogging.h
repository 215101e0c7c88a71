#pragma once

#include <QLoggingCategory>

// The service's log ("database") and its connection layer's ("sqlparser"),
// under the application's identifier. Paths and SQL text go to debug only.
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
Q_DECLARE_LOGGING_CATEGORY(lcSqliteConnection)
