#pragma once

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceNotifications.h"

#include <QMetaType>
#include <QString>

#include <memory>

// Names and userInfo keys of the notifications the application posts and
// observes on the app-wide NotificationCenter. The database service's own
// ("DatabaseServiceRemoved" and its keys) live beside it.
namespace AppNotifications {

// No object, no userInfo: the project's database list really changed.
inline const QString projectDidChange = QStringLiteral("ProjectDidChange");
// No userInfo: an editor went away.
inline const QString editorTabHasChanged = QStringLiteral("EditorTabHasChanged");
// Object: the editor text view that refused the paste; userInfo
// characterCountKey: the refused text's size in bytes.
inline const QString editorContentTooLargeOnPaste = QStringLiteral("EditorContentTooLargeOnPaste");
// userInfo databaseIdKey.
inline const QString schemaMightHaveChanged = QStringLiteral("SchemaMightHaveChanged");
// userInfo databaseIdKey.
inline const QString databaseSizeMightHaveChanged = QStringLiteral("DatabaseSizeMightHaveChanged");
// userInfo databaseIdKey and databaseContextKey (the new context); the
// edit form adds serviceRegistryKey, naming the registry of its own window.
inline const QString databaseContextChanged = QStringLiteral("DatabaseContextChanged");
// userInfo databaseIdKey.
inline const QString journalModeChanged = QStringLiteral("JournalModeChanged");
// Posted on the main queue with no object; userInfo sqliteDatabaseFileURLsKey.
inline const QString sqliteDatabaseFileOpened = QStringLiteral("SqliteDatabaseFileOpened");

// A DatabaseID.
inline const QString databaseIdKey = QStringLiteral("database-id");
// A std::shared_ptr<DatabaseContext>.
inline const QString databaseContextKey = QStringLiteral("database-context");
// The registry (DatabaseServiceRegistry::notificationTag) a change is meant for.
inline const QString serviceRegistryKey = QStringLiteral("database-service-registry");
inline const QString characterCountKey = QStringLiteral("character-count");
// A QList<QUrl>.
inline const QString sqliteDatabaseFileURLsKey = QStringLiteral("sqliteDatabaseFileURLs");

} // namespace AppNotifications

// The payload type of databaseContextKey.
Q_DECLARE_METATYPE(std::shared_ptr<DatabaseContext>)
