#include "FilePages.h"

namespace {

// The byte offset SQLite locks at, whose page never holds data.
constexpr qint64 lockByteOffset = qint64(1) << 30;

} // namespace

qint64 FilePages::pagesInTrees() const noexcept
{
    if (pageSize <= 0 || pageCount <= 0)
        return 0;
    const qint64 lockPage = lockByteOffset / pageSize + 1;
    qint64 outside = freelistCount;
    if (pageCount >= lockPage)
        ++outside;
    if (autoVacuum && usableSize >= 5) {
        // A pointer-map page leads each run of usableSize / 5 pages it maps,
        // from page 2 on; one that would fall on the lock page comes after it.
        const qint64 run = usableSize / 5 + 1;
        for (qint64 first = 2; first <= pageCount; first += run) {
            const qint64 map = first == lockPage ? first + 1 : first;
            if (map <= pageCount)
                ++outside;
        }
    }
    return pageCount > outside ? pageCount - outside : 0;
}
