/*
 * query() asks only for what is ready and, failing that, calls load(), which runs the compile on
 * the global thread pool and announces its end through loaded().
 */
#include "HighlightQuery.h"

#include "sqlparser/DefaultSQLHighlights.h"
#include "project/GuardedFuture.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

HighlightQuery::HighlightQuery(QObject *parent)
    : QObject(parent)
{
}

HighlightQuery &HighlightQuery::instance()
{
    // Goes with the application, after the last editor.
    static HighlightQuery *shared = new HighlightQuery(QCoreApplication::instance());
    return *shared;
}

void HighlightQuery::load()
{
    if (m_started)
        return;
    // Never cleared, so repeated misses in query() queue no second compile, even after one that
    // yielded no query.
    m_started = true;
    GuardedFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                    [location = DefaultSQLHighlights::defaultQueryLocation()] {
                                        return DefaultSQLHighlights::compiledQuery(location) != nullptr;
                                    }))
        .then(this, [this](bool) {
            m_loaded = true;
            emit loaded();
        });
}

std::optional<std::shared_ptr<const TsQuery>> HighlightQuery::query()
{
    auto ready = DefaultSQLHighlights::compiledQueryIfReady(DefaultSQLHighlights::defaultQueryLocation());
    // Tests the optional alone: one that holds a null pointer counts as ready and starts nothing.
    if (!ready)
        load();
    return ready;
}
