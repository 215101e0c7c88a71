#include "DocumentWindowQueries.h"

#include "DocumentController.h"

ProjectWindow *frontDocumentWindow()
{
    const QList<ProjectWindow *> windows = DocumentController::shared().documentWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

bool hasDocumentWindows()
{
    return frontDocumentWindow() != nullptr;
}
