#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>

// The editor's signposts: intervals written at debug level, as
// "<name>: <n> us" with an optional closing message, to the categories
// "com.tarv-software.brackmoor.editor" and ".coordinator", which write
// nothing unless the logging rules turn their debug level on.
Q_DECLARE_LOGGING_CATEGORY(editorSignposts)
Q_DECLARE_LOGGING_CATEGORY(coordinatorSignposts)

// One interval, from construction to end() or destruction. Costs one clock
// read when the category's debug level is off.
class EditorSignpost
{
public:
    EditorSignpost(const QLoggingCategory &category, const char *name);
    ~EditorSignpost();
    EditorSignpost(const EditorSignpost &) = delete;
    EditorSignpost &operator=(const EditorSignpost &) = delete;

    // Ends the interval with `message` appended; later calls do nothing.
    void end(const QString &message = {});

private:
    const QLoggingCategory &m_category;
    const char *m_name;
    QElapsedTimer m_timer;
    bool m_ended = false;
};
