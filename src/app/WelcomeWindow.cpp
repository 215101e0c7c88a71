/*
 * Wraps the installed welcome content in a self-deleting main window with a menu bar, and reports
 * when it has closed.
 */
#include "WelcomeWindow.h"

#include "ApplicationMenus.h"
#include "WindowContents.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QMenuBar>

WelcomeWindow::WelcomeWindow(const WelcomeHandlers &handlers)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(identifier));
    setWindowTitle(tr("Welcome window"));
    installApplicationMenus(*menuBar(), nullptr);
    QWidget *content = WindowContents::shared().welcome(handlers);
    // The fixed content size comes before adjustSize, so the window fits itself around it.
    content->setFixedSize(contentWidth, contentHeight);
    setCentralWidget(content);
    adjustSize();
    centreOnScreen(*this);
}

void WelcomeWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // A close that was refused leaves the window open, so nothing is emitted then.
    if (event->isAccepted())
        emit closed();
}
