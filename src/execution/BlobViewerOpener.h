#pragma once

#include <QByteArray>

#include <functional>

// How a result cell opens a BLOB viewer window. The BLOB viewer lives in a
// module that this one may not reach, so the application installs the
// opener when it starts; until then opening does nothing. GUI thread.
class BlobViewerOpener
{
public:
    using Open = std::function<void(const QByteArray &bytes)>;

    static void install(Open open);
    // Opens one more viewer window on `bytes`, or nothing without an opener.
    static void open(const QByteArray &bytes);

private:
    static Open &installed();
};
