/*
 * Gives what() the description as UTF-8 and keeps the QString unchanged.
 */
#include "DemoInstallError.h"

DemoInstallError::DemoInstallError(const QString &description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}
