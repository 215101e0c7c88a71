#include "DroppedFileOffers.h"

#include "project/Project.h"
#include "project/SheetNavigator.h"

DroppedFileOffers::DroppedFileOffers(SheetNavigator &navigator, std::shared_ptr<Project> project, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_project(std::move(project))
{
    connect(&m_navigator, &SheetNavigator::sheetDestinationChanged, this, &DroppedFileOffers::destinationChanged);
}

void DroppedFileOffers::offer(QList<QUrl> files)
{
    m_pending = std::move(files);
    m_offering = false;
    offerFirst();
}

void DroppedFileOffers::offerFirst()
{
    if (m_pending.isEmpty())
        return;
    m_countAtOffer = m_project->databases().size();
    // A sheet on screen is replaced by the offer; the sheet host shows the
    // limit notice instead of the form once the project is full.
    m_navigator.setSheetDestination(SheetNavigator::Destination::none());
    m_offering = true;
    m_navigator.setSheetDestination(SheetNavigator::Destination::showAddDatabaseForm(m_pending.first()));
}

void DroppedFileOffers::destinationChanged()
{
    if (!m_offering || m_navigator.sheetDestination().kind != SheetNavigator::Kind::none)
        return;
    m_offering = false;
    if (m_project->databases().size() <= m_countAtOffer)
        return;
    m_pending.removeFirst();
    offerFirst();
}
