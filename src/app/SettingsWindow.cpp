/*
 * Builds a self-deleting window around the widget that the installed settings factory returns.
 */
#include "SettingsWindow.h"

#include "WindowContents.h"
#include "project/AppInfo.h"
#include "widgets/WindowPlacement.h"
#include "widgets/CloseShortcuts.h"

#include <QVBoxLayout>

SettingsWindow::SettingsWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(identifier));
    setWindowTitle(tr("%1 Settings").arg(AppInfo::main().applicationName()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WindowContents::shared().settings());
    // The size must be settled before centring, which depends on it.
    adjustSize();
    centreOnScreen(*this);
    CloseShortcuts::install(*this);
}
