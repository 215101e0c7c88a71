/*
 * Translates between SQLite result codes and their full names, and builds the one-line error text
 * shown for a failure. One constant table holds the pairs; both lookups scan it from the top and
 * return nothing when no row fits. The message builder appends the statement and then the name it
 * looks up by number, and the SqliteError overload unpacks its error and hands the parts to that
 * builder. The calls share nothing but this read-only table, so they need no particular order.
 */
#include "ResultCode.h"

#include "TextHelpers.h"

#include "database_service/SqliteError.h"

#include <array>
#include <utility>

namespace {

// One row of the lookup table. It holds only an enumerator and a pointer to a string literal,
// which lets the whole table be a compile-time constant, usable even while other static objects
// are still being initialised.
struct Entry
{
    ResultCode::Code code;
    // Points to a literal with static lifetime, so nothing has to free it. The text carries the
    // "SQLITE_" prefix that the enumerator drops.
    const char *name;
};

// Each enumerator of ResultCode::Code has one row here, but the compiler does not check that: a
// code added to the enum alone would have no name, be unknown to fromName() and be left out of
// count(). An extended code keeps its primary code in the low byte: 2067 is 8 * 256 + 19, so
// SQLITE_CONSTRAINT_UNIQUE belongs to SQLITE_CONSTRAINT (19). Lookups go by value or text, so the
// order of the rows does not change their results.
constexpr Entry entries[] = {
    {ResultCode::Code::OK, "SQLITE_OK"},
    {ResultCode::Code::ERROR, "SQLITE_ERROR"},
    {ResultCode::Code::INTERNAL, "SQLITE_INTERNAL"},
    {ResultCode::Code::PERM, "SQLITE_PERM"},
    {ResultCode::Code::ABORT, "SQLITE_ABORT"},
    {ResultCode::Code::BUSY, "SQLITE_BUSY"},
    {ResultCode::Code::LOCKED, "SQLITE_LOCKED"},
    {ResultCode::Code::NOMEM, "SQLITE_NOMEM"},
    {ResultCode::Code::READONLY, "SQLITE_READONLY"},
    {ResultCode::Code::INTERRUPT, "SQLITE_INTERRUPT"},
    {ResultCode::Code::IOERR, "SQLITE_IOERR"},
    {ResultCode::Code::CORRUPT, "SQLITE_CORRUPT"},
    {ResultCode::Code::NOTFOUND, "SQLITE_NOTFOUND"},
    {ResultCode::Code::FULL, "SQLITE_FULL"},
    {ResultCode::Code::CANTOPEN, "SQLITE_CANTOPEN"},
    {ResultCode::Code::PROTOCOL, "SQLITE_PROTOCOL"},
    {ResultCode::Code::EMPTY, "SQLITE_EMPTY"},
    {ResultCode::Code::SCHEMA, "SQLITE_SCHEMA"},
    {ResultCode::Code::TOOBIG, "SQLITE_TOOBIG"},
    {ResultCode::Code::CONSTRAINT, "SQLITE_CONSTRAINT"},
    {ResultCode::Code::MISMATCH, "SQLITE_MISMATCH"},
    {ResultCode::Code::MISUSE, "SQLITE_MISUSE"},
    {ResultCode::Code::NOLFS, "SQLITE_NOLFS"},
    {ResultCode::Code::AUTH, "SQLITE_AUTH"},
    {ResultCode::Code::FORMAT, "SQLITE_FORMAT"},
    {ResultCode::Code::RANGE, "SQLITE_RANGE"},
    {ResultCode::Code::NOTADB, "SQLITE_NOTADB"},
    {ResultCode::Code::NOTICE, "SQLITE_NOTICE"},
    {ResultCode::Code::WARNING, "SQLITE_WARNING"},
    {ResultCode::Code::ROW, "SQLITE_ROW"},
    {ResultCode::Code::DONE, "SQLITE_DONE"},
    {ResultCode::Code::ERROR_MISSING_COLLSEQ, "SQLITE_ERROR_MISSING_COLLSEQ"},
    {ResultCode::Code::ERROR_RETRY, "SQLITE_ERROR_RETRY"},
    {ResultCode::Code::ERROR_SNAPSHOT, "SQLITE_ERROR_SNAPSHOT"},
    {ResultCode::Code::IOERR_READ, "SQLITE_IOERR_READ"},
    {ResultCode::Code::IOERR_SHORT_READ, "SQLITE_IOERR_SHORT_READ"},
    {ResultCode::Code::IOERR_WRITE, "SQLITE_IOERR_WRITE"},
    {ResultCode::Code::IOERR_FSYNC, "SQLITE_IOERR_FSYNC"},
    {ResultCode::Code::IOERR_DIR_FSYNC, "SQLITE_IOERR_DIR_FSYNC"},
    {ResultCode::Code::IOERR_TRUNCATE, "SQLITE_IOERR_TRUNCATE"},
    {ResultCode::Code::IOERR_FSTAT, "SQLITE_IOERR_FSTAT"},
    {ResultCode::Code::IOERR_UNLOCK, "SQLITE_IOERR_UNLOCK"},
    {ResultCode::Code::IOERR_RDLOCK, "SQLITE_IOERR_RDLOCK"},
    {ResultCode::Code::IOERR_DELETE, "SQLITE_IOERR_DELETE"},
    {ResultCode::Code::IOERR_BLOCKED, "SQLITE_IOERR_BLOCKED"},
    {ResultCode::Code::IOERR_NOMEM, "SQLITE_IOERR_NOMEM"},
    {ResultCode::Code::IOERR_ACCESS, "SQLITE_IOERR_ACCESS"},
    {ResultCode::Code::IOERR_CHECKRESERVEDLOCK, "SQLITE_IOERR_CHECKRESERVEDLOCK"},
    {ResultCode::Code::IOERR_LOCK, "SQLITE_IOERR_LOCK"},
    {ResultCode::Code::IOERR_CLOSE, "SQLITE_IOERR_CLOSE"},
    {ResultCode::Code::IOERR_DIR_CLOSE, "SQLITE_IOERR_DIR_CLOSE"},
    {ResultCode::Code::IOERR_SHMOPEN, "SQLITE_IOERR_SHMOPEN"},
    {ResultCode::Code::IOERR_SHMSIZE, "SQLITE_IOERR_SHMSIZE"},
    {ResultCode::Code::IOERR_SHMLOCK, "SQLITE_IOERR_SHMLOCK"},
    {ResultCode::Code::IOERR_SHMMAP, "SQLITE_IOERR_SHMMAP"},
    {ResultCode::Code::IOERR_SEEK, "SQLITE_IOERR_SEEK"},
    {ResultCode::Code::IOERR_DELETE_NOENT, "SQLITE_IOERR_DELETE_NOENT"},
    {ResultCode::Code::IOERR_MMAP, "SQLITE_IOERR_MMAP"},
    {ResultCode::Code::IOERR_GETTEMPPATH, "SQLITE_IOERR_GETTEMPPATH"},
    {ResultCode::Code::IOERR_CONVPATH, "SQLITE_IOERR_CONVPATH"},
    {ResultCode::Code::IOERR_VNODE, "SQLITE_IOERR_VNODE"},
    {ResultCode::Code::IOERR_AUTH, "SQLITE_IOERR_AUTH"},
    {ResultCode::Code::IOERR_BEGIN_ATOMIC, "SQLITE_IOERR_BEGIN_ATOMIC"},
    {ResultCode::Code::IOERR_COMMIT_ATOMIC, "SQLITE_IOERR_COMMIT_ATOMIC"},
    {ResultCode::Code::IOERR_ROLLBACK_ATOMIC, "SQLITE_IOERR_ROLLBACK_ATOMIC"},
    {ResultCode::Code::IOERR_DATA, "SQLITE_IOERR_DATA"},
    {ResultCode::Code::IOERR_CORRUPTFS, "SQLITE_IOERR_CORRUPTFS"},
    {ResultCode::Code::LOCKED_SHAREDCACHE, "SQLITE_LOCKED_SHAREDCACHE"},
    {ResultCode::Code::LOCKED_VTAB, "SQLITE_LOCKED_VTAB"},
    {ResultCode::Code::BUSY_RECOVERY, "SQLITE_BUSY_RECOVERY"},
    {ResultCode::Code::BUSY_SNAPSHOT, "SQLITE_BUSY_SNAPSHOT"},
    {ResultCode::Code::BUSY_TIMEOUT, "SQLITE_BUSY_TIMEOUT"},
    {ResultCode::Code::CANTOPEN_NOTEMPDIR, "SQLITE_CANTOPEN_NOTEMPDIR"},
    {ResultCode::Code::CANTOPEN_ISDIR, "SQLITE_CANTOPEN_ISDIR"},
    {ResultCode::Code::CANTOPEN_FULLPATH, "SQLITE_CANTOPEN_FULLPATH"},
    {ResultCode::Code::CANTOPEN_CONVPATH, "SQLITE_CANTOPEN_CONVPATH"},
    {ResultCode::Code::CANTOPEN_DIRTYWAL, "SQLITE_CANTOPEN_DIRTYWAL"},
    {ResultCode::Code::CANTOPEN_SYMLINK, "SQLITE_CANTOPEN_SYMLINK"},
    {ResultCode::Code::CORRUPT_VTAB, "SQLITE_CORRUPT_VTAB"},
    {ResultCode::Code::CORRUPT_SEQUENCE, "SQLITE_CORRUPT_SEQUENCE"},
    {ResultCode::Code::CORRUPT_INDEX, "SQLITE_CORRUPT_INDEX"},
    {ResultCode::Code::READONLY_RECOVERY, "SQLITE_READONLY_RECOVERY"},
    {ResultCode::Code::READONLY_CANTLOCK, "SQLITE_READONLY_CANTLOCK"},
    {ResultCode::Code::READONLY_ROLLBACK, "SQLITE_READONLY_ROLLBACK"},
    {ResultCode::Code::READONLY_DBMOVED, "SQLITE_READONLY_DBMOVED"},
    {ResultCode::Code::READONLY_CANTINIT, "SQLITE_READONLY_CANTINIT"},
    {ResultCode::Code::READONLY_DIRECTORY, "SQLITE_READONLY_DIRECTORY"},
    {ResultCode::Code::ABORT_ROLLBACK, "SQLITE_ABORT_ROLLBACK"},
    {ResultCode::Code::CONSTRAINT_CHECK, "SQLITE_CONSTRAINT_CHECK"},
    {ResultCode::Code::CONSTRAINT_COMMITHOOK, "SQLITE_CONSTRAINT_COMMITHOOK"},
    {ResultCode::Code::CONSTRAINT_FOREIGNKEY, "SQLITE_CONSTRAINT_FOREIGNKEY"},
    {ResultCode::Code::CONSTRAINT_FUNCTION, "SQLITE_CONSTRAINT_FUNCTION"},
    {ResultCode::Code::CONSTRAINT_NOTNULL, "SQLITE_CONSTRAINT_NOTNULL"},
    {ResultCode::Code::CONSTRAINT_PRIMARYKEY, "SQLITE_CONSTRAINT_PRIMARYKEY"},
    {ResultCode::Code::CONSTRAINT_TRIGGER, "SQLITE_CONSTRAINT_TRIGGER"},
    {ResultCode::Code::CONSTRAINT_UNIQUE, "SQLITE_CONSTRAINT_UNIQUE"},
    {ResultCode::Code::CONSTRAINT_VTAB, "SQLITE_CONSTRAINT_VTAB"},
    {ResultCode::Code::CONSTRAINT_ROWID, "SQLITE_CONSTRAINT_ROWID"},
    {ResultCode::Code::CONSTRAINT_PINNED, "SQLITE_CONSTRAINT_PINNED"},
    {ResultCode::Code::CONSTRAINT_DATATYPE, "SQLITE_CONSTRAINT_DATATYPE"},
    {ResultCode::Code::NOTICE_RECOVER_WAL, "SQLITE_NOTICE_RECOVER_WAL"},
    {ResultCode::Code::NOTICE_RECOVER_ROLLBACK, "SQLITE_NOTICE_RECOVER_ROLLBACK"},
    {ResultCode::Code::WARNING_AUTOINDEX, "SQLITE_WARNING_AUTOINDEX"},
    {ResultCode::Code::AUTH_USER, "SQLITE_AUTH_USER"},
    {ResultCode::Code::OK_LOAD_PERMANENTLY, "SQLITE_OK_LOAD_PERMANENTLY"},
    {ResultCode::Code::OK_SYMLINK, "SQLITE_OK_SYMLINK"}
};

} // namespace

// Takes a plain int, so a number outside the enum can be asked about too. The whole number must
// match, with no fallback to the primary code: 2067 gives "SQLITE_CONSTRAINT_UNIQUE", while 4115
// (16 * 256 + 19) gives nothing rather than "SQLITE_CONSTRAINT".
std::optional<QString> ResultCode::name(int code)
{
    for (const Entry &entry : entries) {
        if (int(entry.code) == code)
            return QString::fromLatin1(entry.name);
    }
    return std::nullopt;
}

// The reverse of name(). The comparison is exact, with case and prefix: "SQLITE_BUSY" gives
// Code::BUSY, while "BUSY" and "sqlite_busy" give nothing.
std::optional<ResultCode::Code> ResultCode::fromName(const QString &name)
{
    for (const Entry &entry : entries) {
        if (name == QLatin1String(entry.name))
            return entry.code;
    }
    return std::nullopt;
}

// Taken from the table's size, so it follows each added row without a number to maintain.
int ResultCode::count()
{
    return int(std::size(entries));
}

// Builds the text from left to right. The message "UNIQUE constraint failed: t.a" with code 2067
// and the statement "INSERT INTO t" on one line and "VALUES (1)" on the next becomes "UNIQUE
// constraint failed: t.a (INSERT INTO t VALUES (1)) (SQLITE_CONSTRAINT_UNIQUE(2067))".
QString ResultCode::message(const QString &errorMessage, int code, const QString &statement)
{
    QString text = errorMessage;
    // The statement as the user wrote it may span lines and carry the blanks
    // around it; the message keeps to one line.
    const QString shownStatement = joinedOnOneLine(statement);
    // When nothing is left of the statement, its brackets are left out as well.
    if (!shownStatement.isEmpty())
        text += QStringLiteral(" (%1)").arg(shownStatement);
    // The second arg() finds %2 because no name in the table contains a percent sign that could be
    // taken for a place marker. In the unknown case the number itself does not appear in the text.
    if (const auto known = name(code))
        text += QStringLiteral(" (%1(%2))").arg(*known).arg(code);
    else
        text += QStringLiteral(" ()");
    return text;
}

QString ResultCode::message(const SqliteError &error)
{
    // sql() is tested before it is dereferenced; an error without a statement passes a null
    // string, which drops the statement part. Both texts are decoded as UTF-8.
    return message(QString::fromStdString(error.message()), error.code(),
                   error.sql() ? QString::fromStdString(*error.sql()) : QString());
}
