/*
 * Stores the stop token and yields through the given function or, without one, through Qt.
 */
#include "ExportTask.h"

#include <QThread>

ExportTask::ExportTask(std::stop_token stop, std::function<void()> yield)
    : m_stop(std::move(stop)), m_yield(std::move(yield))
{
}

void ExportTask::yield() const
{
    // Calling an empty std::function would throw.
    if (m_yield)
        m_yield();
    else
        QThread::yieldCurrentThread();
}
