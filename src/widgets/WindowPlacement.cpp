/*
 * Places windows by centring a copy of their frame rectangle, title bar included, and moving the
 * window to that rectangle's top left corner.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void centreOnScreen(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void centreOverParent(QWidget &window)
{
    QWidget *parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!parent) {
        centreOnScreen(window);
        return;
    }
    QScreen *screen = parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    QRect frame = window.frameGeometry();
    frame.moveCenter(parent->frameGeometry().center());
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The 1 is added because QRect::right() is left + width - 1: on a screen from 0 to 1919, a
        // frame 400 wide at 1700 moves to 1520. The maximum is taken last, so a frame wider than
        // the screen keeps its left edge on it.
        frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() - frame.width() + 1)));
        frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() - frame.height() + 1)));
    }
    window.move(frame.topLeft());
}

void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}
