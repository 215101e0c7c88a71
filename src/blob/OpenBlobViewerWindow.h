#pragma once

#include <QByteArray>

class BlobViewerWindow;

// Detects what the BLOB holds, once, and opens one more viewer window on it,
// centred and in front. Every call opens a new window. GUI thread.
BlobViewerWindow *openBlobViewerWindow(const QByteArray &bytes);
