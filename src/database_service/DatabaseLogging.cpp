/*
 * Defines the two log categories that the service's code writes to.
 */
#include "DatabaseLogging.h"

Q_LOGGING_CATEGORY(lcDatabase, "com.tarv-software.pelorax.database")
Q_LOGGING_CATEGORY(lcSqliteConnection, "com.tarv-software.pelorax.sqlparser")
