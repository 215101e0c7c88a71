/*
 * Posts one notification per name, all with the same user info, in the set's unspecified order.
 */
#include "ChangeNotifications.h"

#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"

void ChangeNotifications::post(const DatabaseID &database, const QSet<QString> &names)
{
    const QVariantMap userInfo{{AppNotifications::databaseIdKey, QVariant::fromValue(database)}};
    for (const QString &name : names)
        NotificationCenter::instance().post(name, userInfo);
}
