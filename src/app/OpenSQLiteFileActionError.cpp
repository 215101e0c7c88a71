/*
 * Carries the kind and describes it in words, while what() returns the fixed text "invalidFile".
 */
#include "OpenSQLiteFileActionError.h"

OpenSQLiteFileActionError::OpenSQLiteFileActionError(Kind kind)
    : std::runtime_error("invalidFile")
    , m_kind(kind)
{
}

QString OpenSQLiteFileActionError::description() const
{
    switch (m_kind) {
    case Kind::invalidFile:
        return QStringLiteral("the file is not a SQLite database.");
    }
    return {};
}
