#pragma once

#include <QSize>
#include <QString>

class QWidget;

// A top-level window's frame kept in the settings under the key the window
// names. GUI thread.
class SavedWindowFrame
{
public:
    // Saves the window's frame under `key`.
    static void save(const QWidget &window, const QString &key);
    // Gives the window `defaultSize`, then the frame saved under `key` when
    // there is one.
    static void restore(QWidget &window, QSize defaultSize, const QString &key);
};
