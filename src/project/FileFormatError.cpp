/*
 * Turns an error kind and its detail into one message, used for display and for what() alike.
 */
#include "FileFormatError.h"

#include <QCoreApplication>

// The text is built last, since it reads the kind and detail set before it. Storing it keeps the
// pointer returned by what() valid as long as the error exists.
FileFormatError::FileFormatError(Kind kind, QString detail)
    : m_kind(kind)
    , m_detail(std::move(detail))
    , m_what(localizedDescription().toStdString())
{
}

QString FileFormatError::localizedDescription() const
{
    switch (m_kind) {
    case Kind::missingEntry:
        return QStringLiteral("The project package has no entry \"%1\".").arg(m_detail);
    case Kind::corrupt:
        return QStringLiteral("The project package is damaged: %1").arg(m_detail);
    case Kind::tooShort:
        return QStringLiteral("The data is too short: %1").arg(m_detail);
    case Kind::badMagic:
        return QStringLiteral("The data has an unknown format: %1").arg(m_detail);
    case Kind::writeFailed:
        return QStringLiteral("The project package could not be written: %1").arg(m_detail);
    }
    return m_detail;
}
