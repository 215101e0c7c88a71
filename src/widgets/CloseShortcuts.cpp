/*
 * Gives a window one child shortcut per key sequence and connects each to close(), so the window's
 * own close handling still applies.
 */
#include "CloseShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void CloseShortcuts::install(QWidget &window)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
}
