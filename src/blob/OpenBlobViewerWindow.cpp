/*
 * Runs type detection on the bytes and passes the result with them to a new window, then raises
 * it.
 */
#include "OpenBlobViewerWindow.h"

#include "BlobViewerWindow.h"
#include "MimeDetection.h"
#include "widgets/WindowPlacement.h"

BlobViewerWindow *openBlobViewerWindow(const QByteArray &bytes)
{
    auto *window = new BlobViewerWindow(bytes, MimeDetection::detect(bytes));
    bringToFront(*window);
    return window;
}
