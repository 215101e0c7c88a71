/*
 * Times an interval with a clock that starts only when the category's debug level is on at
 * construction, and writes the elapsed microseconds once, from end() or the destructor.
 */
#include "EditorSignpost.h"

Q_LOGGING_CATEGORY(editorSignposts, "com.tarv-software.brackmoor.editor", QtInfoMsg)
Q_LOGGING_CATEGORY(coordinatorSignposts, "com.tarv-software.brackmoor.coordinator", QtInfoMsg)

EditorSignpost::EditorSignpost(const QLoggingCategory &category, const char *name)
    : m_category(category)
    , m_name(name)
{
    if (m_category.isDebugEnabled())
        m_timer.start();
}

EditorSignpost::~EditorSignpost()
{
    end();
}

void EditorSignpost::end(const QString &message)
{
    if (m_ended)
        return;
    m_ended = true;
    // A category switched on midway finds the timer never started, hence invalid, and writes
    // nothing.
    if (!m_category.isDebugEnabled() || !m_timer.isValid())
        return;
    const qint64 microseconds = m_timer.nsecsElapsed() / 1000;
    if (message.isEmpty())
        qCDebug(m_category).noquote() << m_name << ":" << microseconds << "us";
    else
        qCDebug(m_category).noquote() << m_name << ":" << microseconds << "us" << message;
}
