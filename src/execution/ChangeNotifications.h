#pragma once

#include "database_service/DatabaseID.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The change notifications a run calls for, held per database until they may
// be posted (not while that database's transaction is open). GUI thread.
class ChangeNotifications {
public:
    void add(const DatabaseID &database, const QString &name) { held_[database].insert(name); }
    [[nodiscard]] QSet<QString> held(const DatabaseID &database) const { return held_.value(database); }
    // The names held for `database`, which are no longer held afterwards.
    [[nodiscard]] QSet<QString> take(const DatabaseID &database) { return held_.take(database); }
    // The databases that have names held.
    [[nodiscard]] QList<DatabaseID> databases() const { return held_.keys(); }

    // Posts each name once on the application's notification centre, with no
    // object and the userInfo {"database-id": database}.
    static void post(const DatabaseID &database, const QSet<QString> &names);

private:
    QHash<DatabaseID, QSet<QString>> held_;
};
