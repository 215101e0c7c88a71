/*
 * Wraps the statistics view in a parentless window and looks after its frame and lifetime.
 * Construction restores the frame; closing the window and quitting the application both save it
 * and schedule the deletion through deleteLater.
 */
#include "StatisticsWindowHost.h"

#include "DatabaseStatisticsView.h"

#include "widgets/SavedWindowFrame.h"
#include "widgets/WindowPlacement.h"
#include "widgets/CloseShortcuts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

StatisticsWindowHost::StatisticsWindowHost(const std::shared_ptr<Database> &database,
                                           const std::shared_ptr<DatabaseServiceRegistry> &registry,
                                           OpenSchemaWindow openSchemaWindow)
    : m_content(new DatabaseStatisticsView(database, registry, std::move(openSchemaWindow)))
{
    setObjectName(QString::fromLatin1(frameAutosaveName));
    setWindowTitle(tr("Database statistics"));
    setAccessibleName(tr("Database statistics"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view was created without a parent; adding it to the layout makes this window its owner.
    layout->addWidget(m_content);
    restoreFrame();
    CloseShortcuts::install(*this);
    // A window still open at quit keeps its frame too; nothing else deletes
    // a parentless window.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // A window that has been closed is hidden and saved its frame in closeEvent, so only a
        // visible one is saved here.
        if (isVisible())
            saveFrame();
        deleteLater();
    });
}

void StatisticsWindowHost::closeEvent(QCloseEvent *event)
{
    saveFrame();
    QWidget::closeEvent(event);
    // If the close is refused the window stays in use and must not be deleted.
    if (event->isAccepted())
        deleteLater();
}

void StatisticsWindowHost::saveFrame() const
{
    SavedWindowFrame::save(*this, QString::fromLatin1(frameAutosaveName));
}

void StatisticsWindowHost::restoreFrame()
{
    // The size has to be restored before centring, since the centred position depends on it.
    SavedWindowFrame::restore(*this, QSize(defaultWidth, defaultHeight), QString::fromLatin1(frameAutosaveName));
    // The saved frame gives the size; the window always opens centred.
    centreOnScreen(*this);
}
