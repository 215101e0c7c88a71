#pragma once

#include "common/SettingsSandbox.h"
#include "common/TestApplication.h"

#include "database_service/ConnectionConfiguration.h"
#include "database_service/DatabaseConfiguration.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseID.h"
#include "database_service/FileMode.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// Shared by the document-side tests: one GUI application per test program
// (made on first use, so it coexists with a program that makes its own) and
// settings kept in a temporary folder, never the user's.
namespace documents_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QGuiApplication>("app-tests");
}

using IsolatedSettings = test_support::SettingsSandbox;

inline std::shared_ptr<DatabaseContext> makeContext(const QString &path, const QString &name = QStringLiteral("db.sqlite"))
{
    return std::make_shared<DatabaseContext>(QUrl::fromLocalFile(path), name, DatabaseID::create(),
                                             ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
                                             FileMode::requiresSecurityScope);
}

// Runs queued events (queued notifications, deferred deletes) until none
// are left.
using test_support::drainEvents;

} // namespace documents_test
