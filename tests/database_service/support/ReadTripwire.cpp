/*
 * Registers a VFS in front of SQLite's default one, counts the reads of main database files and
 * runs an action once at a chosen read. Each open file is a small header followed by the real
 * VFS's own file object, to which the calls are passed on, except for fetch and unfetch. The count
 * and the armed target live in one instance shared by all connections that use this VFS. That
 * instance must exist before a connection opens, because files opened earlier do not pass through
 * it.
 */
#include "ReadTripwire.h"

#include <sqlite3.h>

#include <utility>

namespace {

// Set before the new VFS is registered, since open relies on it.
sqlite3_vfs *realVfs = nullptr;

// Our file, followed in memory by the real VFS's own.
struct TripwireFile {
    // Has to stay the first member: SQLite sees the whole object as an sqlite3_file and the casts
    // here depend on that.
    sqlite3_file base;
    bool counted;
};

// Adding 1 to the TripwireFile pointer steps over the whole header, to where the real file object
// begins.
sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<TripwireFile *>(file) + 1);
}

int close(sqlite3_file *file)
{
    return real(file)->pMethods->xClose(real(file));
}

int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    // Counted before the read is passed on, so an armed action runs on the reading thread before
    // the data is fetched.
    if (reinterpret_cast<TripwireFile *>(file)->counted)
        ReadTripwire::instance().read();
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int sync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int lock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int unlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int checkReservedLock(sqlite3_file *file, int *out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}

int sectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int deviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int shmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}

int shmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}

void shmBarrier(sqlite3_file *file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int shmUnmap(sqlite3_file *file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    // No memory-mapped pages: every page goes through read.
    (void)file;
    (void)offset;
    (void)amount;
    *out = nullptr;
    // Success with a null page tells SQLite to read the page through xRead instead.
    return SQLITE_OK;
}

int unfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    (void)file;
    (void)offset;
    (void)page;
    return SQLITE_OK;
}

const sqlite3_io_methods methods = {
    3,         close,       read,         write,      truncate,   sync,     fileSize, lock,    unlock,
    checkReservedLock,      fileControl,  sectorSize, deviceCharacteristics,  shmMap,   shmLock, shmBarrier,
    shmUnmap,  fetch,       unfetch,
};

int open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    (void)vfs;
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // open has succeeded.
    file->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, real(file), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    // The table above announces version 3, which includes the shared-memory and fetch methods, so
    // the real file must have them too. SQLite will not close a file whose methods are null, hence
    // the close here.
    if (real(file)->pMethods->iVersion < 3) {
        real(file)->pMethods->xClose(real(file));
        return SQLITE_CANTOPEN;
    }
    // Journals, write-ahead logs and temporary files pass through uncounted.
    reinterpret_cast<TripwireFile *>(file)->counted = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->pMethods = &methods;
    return SQLITE_OK;
}

} // namespace

ReadTripwire &ReadTripwire::instance()
{
    static ReadTripwire tripwire;
    return tripwire;
}

ReadTripwire::ReadTripwire()
{
    // SQLite keeps the pointer to a registered VFS, so the object must outlive the constructor.
    static sqlite3_vfs vfs;
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other functions and its private data; only the name, size and
    // open differ.
    vfs = *realVfs;
    vfs.zName = "tripwire";
    // SQLite allocates this many bytes per file, so it has to cover the header and the real file
    // object.
    vfs.szOsFile = int(sizeof(TripwireFile)) + realVfs->szOsFile;
    vfs.xOpen = open;
    vfs.pNext = nullptr;
    // The 1 makes it the default, used by connections that name no VFS.
    sqlite3_vfs_register(&vfs, 1);
}

void ReadTripwire::arm(int reads, std::function<void()> action)
{
    const std::lock_guard lock(mutex_);
    // The target is an absolute count: with 40 reads so far, arm(10) trips on the 50th. The number
    // must be at least 1, since a count already reached does not come again.
    trippedAt_ = reads_.load() + reads;
    action_ = std::move(action);
}

// An action that read has already taken out still runs to its end.
void ReadTripwire::disarm()
{
    const std::lock_guard lock(mutex_);
    trippedAt_ = 0;
    action_ = nullptr;
}

void ReadTripwire::read()
{
    // The atomic increment gives each read its own number, so a target is met by one read only,
    // even with several threads.
    const int count = ++reads_;
    std::function<void()> action;
    {
        const std::lock_guard lock(mutex_);
        if (trippedAt_ == 0 || count != trippedAt_)
            return;
        // Zero means disarmed, so the action runs once per arming.
        trippedAt_ = 0;
        action = std::move(action_);
    }
    // Run after the lock is released, so that the action may itself arm, disarm or cause reads
    // without blocking on the mutex.
    action();
}
