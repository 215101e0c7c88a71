/*
 * Takes the text from whichever of the two error kinds is held.
 */
#include "ResultError.h"

QString ResultError::localizedDescription() const
{
    if (const auto *sqlite = sqliteError())
        return sqlite->description();
    return std::get<DatabaseServiceError>(error_).localizedDescription();
}
