/*
 * Builds a readable message from the error kind and an optional reason.
 */
#include "DatabaseFileError.h"

// The text for what_ is composed from kind_ and reason_, so both have to be declared before it:
// members are initialised in declaration order.
DatabaseFileError::DatabaseFileError(Kind kind, QString reason)
    : kind_(kind)
    , reason_(std::move(reason))
    , what_(localizedDescription().toStdString())
{
}

QString DatabaseFileError::localizedDescription() const
{
    QString text = description();
    // With the reason "Permission denied", fileNotReadable reads "The database file cannot be
    // read: Permission denied".
    if (!reason_.isEmpty())
        text += QStringLiteral(": ") + reason_;
    return text;
}

QString DatabaseFileError::description() const
{
    switch (kind_) {
    case Kind::fileNotReadable:
        return QStringLiteral("The database file cannot be read");
    case Kind::headerTooShort:
        return QStringLiteral("The file is shorter than the 100-byte SQLite database header");
    case Kind::notSQLiteFile:
        return QStringLiteral("The file does not begin with the SQLite database header \"SQLite format 3\"");
    }
    return {};
}
