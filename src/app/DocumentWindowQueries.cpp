/*
 * Both queries go through the shared document controller and keep no state.
 */
#include "DocumentWindowQueries.h"

#include "DocumentController.h"

ProjectWindow *frontDocumentWindow()
{
    return DocumentController::shared().frontDocumentWindow();
}

bool hasDocumentWindows()
{
    return frontDocumentWindow() != nullptr;
}
