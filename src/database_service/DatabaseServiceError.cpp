/*
 * Builds the error's text from its kind and detail, once in the constructor for what() and afresh
 * on each call of localizedDescription.
 */
#include "DatabaseServiceError.h"

DatabaseServiceError::DatabaseServiceError(Kind kind, QString detail)
    : kind_(kind)
    , detail_(std::move(detail))
{
    // Stored because what() hands out a pointer into it; kind_ and detail_ must be set before this
    // call.
    what_ = localizedDescription().toStdString();
}

QString DatabaseServiceError::localizedDescription() const
{
    switch (kind_) {
    case Kind::unexpectedResult:
        return detail_;
    case Kind::invalidStatement:
        return QStringLiteral("Invalid statement: ") + detail_;
    case Kind::compiletimeOptionMissing:
        return QStringLiteral("A required compile time option is missing: ") + detail_;
    case Kind::emptyStatement:
        return QStringLiteral("The statement is empty");
    case Kind::databaseNotAccessible:
        // The reason is optional here, so the colon appears only with one.
        if (!detail_.isEmpty())
            return QStringLiteral("The database file is not accessible: ") + detail_;
        return QStringLiteral("The database file is not accessible");
    case Kind::connectionNotAvailable:
        return QStringLiteral("The connection to the database is not available");
    }
    return {};
}
