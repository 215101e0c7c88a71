/*
 * Restores a window's geometry at construction and writes it back from an event filter.
 */
#include "WindowFrameAutosave.h"

#include "SavedWindowFrame.h"
#include "WindowPlacement.h"
#include "project/AppSettings.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

WindowFrameAutosave::WindowFrameAutosave(QWidget &window, QString name)
    : QObject(&window)
    , m_window(window)
    , m_name(std::move(name))
{
    const QByteArray saved = AppSettings::store()->value(settingsKey(m_name)).toByteArray();
    // Empty data means that nothing was saved yet, and restoreGeometry() returns false for data it
    // cannot use; both cases end in centring.
    if (saved.isEmpty() || !m_window.restoreGeometry(saved))
        centreOnScreen(m_window);
    m_window.installEventFilter(this);
}

QString WindowFrameAutosave::settingsKey(const QString &name)
{
    return QStringLiteral("NSWindow Frame ") + name;
}

bool WindowFrameAutosave::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class lets it pass, so the window still handles it.
    if (watched == &m_window && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        save();
    return QObject::eventFilter(watched, event);
}

void WindowFrameAutosave::save()
{
    SavedWindowFrame::save(m_window, settingsKey(m_name));
}
