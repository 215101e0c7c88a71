#include "BlobViewerWindow.h"

#include "BlobView.h"
#include "widgets/SavedWindowFrame.h"
#include "widgets/WindowPlacement.h"
#include "widgets/CloseShortcuts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

BlobViewerWindow::BlobViewerWindow(QByteArray bytes, std::optional<MimeType> mime)
    : QWidget(nullptr, Qt::Window)
    , m_view(new BlobView(std::move(bytes), std::move(mime)))
{
    setObjectName(QString::fromLatin1(frameAutosaveName));
    setWindowTitle(title());
    setAccessibleName(title());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    restoreFrame();
    CloseShortcuts::install(*this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible())
            saveFrame();
        deleteLater();
    });
}

QString BlobViewerWindow::title()
{
    return tr("Blob Viewer");
}

void BlobViewerWindow::closeEvent(QCloseEvent *event)
{
    saveFrame();
    QWidget::closeEvent(event);
    if (event->isAccepted())
        deleteLater();
}

void BlobViewerWindow::saveFrame() const
{
    SavedWindowFrame::save(*this, QString::fromLatin1(frameAutosaveName));
}

void BlobViewerWindow::restoreFrame()
{
    SavedWindowFrame::restore(*this, QSize(defaultWidth, defaultHeight), QString::fromLatin1(frameAutosaveName));
    centreOnScreen(*this);
}
