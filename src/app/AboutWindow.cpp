/*
 * Wraps the content from WindowContents in a window that fits it and deletes itself on close,
 * taking the content along as its child.
 */
#include "AboutWindow.h"

#include "WindowContents.h"
#include "project/AppInfo.h"
#include "widgets/WindowPlacement.h"

#include <QVBoxLayout>

AboutWindow::AboutWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(identifier));
    setWindowTitle(tr("About ") + AppInfo::main().applicationName());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *content = WindowContents::shared().about();
    content->setMaximumSize(maxWidth, maxHeight);
    layout->addWidget(content, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Applies the layout's size now, before the window is shown, because centring needs the final
    // size.
    adjustSize();
    centreOnScreen(*this);
}
