#pragma once

#include <QtGlobal>

// How the pages of a database file divide between its b-trees and the pages
// SQLite keeps outside them: the freelist, the pointer-map pages of an
// auto-vacuum file, and the page holding the lock bytes at 1 GiB. The pages
// in the b-trees are the ones dbstat lists, so their bytes equal dbstat's
// summed page sizes without visiting a page.
struct FilePages {
    qint64 pageSize = 0;
    // The page size less the bytes each page reserves for extensions.
    qint64 usableSize = 0;
    qint64 pageCount = 0;
    qint64 freelistCount = 0;
    bool autoVacuum = false;

    [[nodiscard]] qint64 pagesInTrees() const noexcept;
    [[nodiscard]] qint64 bytesInTrees() const noexcept { return pagesInTrees() * pageSize; }
};
