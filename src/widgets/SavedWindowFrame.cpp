/*
 * Keeps a window's geometry as one value in the application settings.
 */
#include "SavedWindowFrame.h"

#include "project/AppSettings.h"

#include <QSettings>
#include <QWidget>

void SavedWindowFrame::save(const QWidget &window, const QString &key)
{
    AppSettings::store()->setValue(key, window.saveGeometry());
}

void SavedWindowFrame::restore(QWidget &window, QSize defaultSize, const QString &key)
{
    // Comes first, so that this size stands when nothing usable is saved.
    window.resize(defaultSize);
    const QByteArray saved = AppSettings::store()->value(key).toByteArray();
    if (!saved.isEmpty())
        window.restoreGeometry(saved);
}
