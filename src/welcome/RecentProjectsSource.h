#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <functional>

// Where the welcome window's list of recently opened projects comes from:
// the list itself (newest first), removing one entry, and being told when
// the list changed (the connection ends with `context`).
struct RecentProjectsSource
{
    std::function<QList<QUrl>()> urls;
    std::function<void(const QUrl &url)> remove;
    std::function<QMetaObject::Connection(QObject *context, std::function<void()> changed)> observe;
};
