#pragma once

#include <QString>

// Notification names the database service posts and their userInfo keys.
namespace DatabaseServiceNotifications {

// Posted on the GUI thread's queue once a service has closed. userInfo:
// serviceObjectIdKey (the service's instanceSerial() as qulonglong: compare
// it with the cached service before dropping anything) and databaseIdKey.
inline const QString databaseServiceRemoved = QStringLiteral("DatabaseServiceRemoved");

inline const QString serviceObjectIdKey = QStringLiteral("databaseservice-object-id");
// The DatabaseID (as a QVariant holding DatabaseID) of the database a
// notification concerns.
inline const QString databaseIdKey = QStringLiteral("database-id");

} // namespace DatabaseServiceNotifications
