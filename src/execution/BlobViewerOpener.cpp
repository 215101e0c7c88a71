/*
 * Keeps the opener in a function-local static that starts empty, and calls it only when set.
 */
#include "BlobViewerOpener.h"

BlobViewerOpener::Open &BlobViewerOpener::installed()
{
    static Open open;
    return open;
}

void BlobViewerOpener::install(Open open)
{
    installed() = std::move(open);
}

void BlobViewerOpener::open(const QByteArray &bytes)
{
    if (const Open &opener = installed())
        opener(bytes);
}
