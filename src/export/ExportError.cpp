/*
 * Pairs a failure's kind with its text, one named function per kind.
 */
#include "ExportError.h"

// m_what is built from m_description and must stay declared after it; it gives what() bytes that
// live as long as the exception.
ExportError::ExportError(Kind kind, QString description)
    : m_kind(kind), m_description(std::move(description)), m_what(m_description.toStdString())
{
}

ExportError ExportError::invalidFileURL()
{
    return {Kind::invalidFileURL, QStringLiteral("invalidFileURL")};
}

ExportError ExportError::fileError(QString reason)
{
    return {Kind::fileError, std::move(reason)};
}

ExportError ExportError::writeFailed(QString reason)
{
    return {Kind::writeFailed, std::move(reason)};
}
