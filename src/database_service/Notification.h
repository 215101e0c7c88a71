#pragma once

#include <QString>
#include <QVariantMap>

// One notification as NotificationCenter delivers it: its name, its userInfo
// and the object that posted it (an identity only, never dereferenced by the
// centre; null when the poster gave none).
struct Notification {
    QString name;
    QVariantMap userInfo;
    const void *object = nullptr;
};
