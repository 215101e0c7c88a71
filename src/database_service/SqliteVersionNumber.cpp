/*
 * Unpacks the number by division and remainder: 3008011 becomes "3.8.11".
 */
#include "SqliteVersionNumber.h"

QString SqliteVersionNumber::versionText() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(value / 1000000)
        .arg((value % 1000000) / 1000)
        .arg(value % 1000);
}
