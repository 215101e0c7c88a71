#include "database_service/FilePages.h"

#include <gtest/gtest.h>

// Files past 1 GiB, too large to make in a test: the page holding the lock
// bytes is never in a tree, and a pointer-map page due on it comes after it.
TEST(FilePages, pagesPastTheLockBytesLeaveOutTheirPage)
{
    struct Case {
        const char *name;
        FilePages pages;
        qint64 inTrees;
    };
    const Case cases[] = {
        {"below the lock page", {4096, 4096, 262144, 10, false}, 262134},
        {"past the lock page", {4096, 4096, 300000, 10, false}, 299989},
        // 1,024-byte pages: maps at 2, 207, …, and the 5,116th due on the
        // lock page 1,048,577 lands on 1,048,578.
        {"a pointer map due on the lock page", {1024, 1024, 1048578, 0, true}, 1048578 - 5116 - 1},
        {"a pointer map due on the lock page, past the file's end", {1024, 1024, 1048577, 0, true}, 1048577 - 5115 - 1},
        {"no pages", {4096, 4096, 0, 0, true}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pages.pagesInTrees(), c.inTrees) << c.name;
}
