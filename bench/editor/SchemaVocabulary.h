#pragma once

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DefaultDatabaseService.h"
#include "editor/AutocompleteDataSource.h"
#include "project/AppDatabaseServiceLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <memory>
#include <string>

// What the completion benchmarks run on: a database with many tables and
// views, and the vocabulary the editor reads from it.
namespace editor_bench {

// A database of `entities` names, half tables ("t_<i>", three columns each)
// and half views over them, made once per size.
inline QString databaseWith(int entities)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema-%1.sqlite").arg(entities));
    if (QFile::exists(path))
        return path;
    std::string script = "BEGIN;";
    for (int i = 0; i < entities / 2; ++i) {
        const std::string n = std::to_string(i);
        script += "CREATE TABLE t_" + n + "(id INTEGER PRIMARY KEY, name TEXT, value REAL);";
        script += "CREATE VIEW v_" + n + " AS SELECT * FROM t_" + n + ";";
    }
    script += "COMMIT;";
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// A service on the database of `entities` names and the completion data
// source over it, with the schema loaded.
struct SchemaVocabulary
{
    std::shared_ptr<DefaultDatabaseService> service;
    std::shared_ptr<AutocompleteDataSource> source;
};

// Waits (a minute at the most) until the source has read the schema.
inline SchemaVocabulary loadVocabulary(int entities)
{
    const DatabaseContext context(QUrl::fromLocalFile(databaseWith(entities)), QStringLiteral("bench"),
                                  DatabaseID::create(), ConnectionConfiguration{},
                                  DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope);
    SchemaVocabulary vocabulary;
    vocabulary.service =
        DatabaseServiceFactory(std::make_shared<AppDatabaseServiceLimits>()).makeDatabaseService(context);
    vocabulary.source = std::make_shared<AutocompleteDataSource>(vocabulary.service->metadata());
    QDeadlineTimer deadline(60000);
    while (vocabulary.source->isLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return vocabulary;
}

} // namespace editor_bench
