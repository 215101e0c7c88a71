/*
 * Stores the requested sheet; the same kind with another name counts as a change.
 */
#include "SheetNavigator.h"

void SheetNavigator::setSheetDestination(Destination destination)
{
    if (destination == m_destination)
        return;
    m_destination = std::move(destination);
    emit sheetDestinationChanged();
}
