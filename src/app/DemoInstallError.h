#pragma once

#include <QString>

#include <stdexcept>

// Why the demo files could not be installed: the target folder cannot be
// reached or a copy failed. `description()` is the text reported to the user's
// terminal.
class DemoInstallError : public std::runtime_error
{
public:
    explicit DemoInstallError(const QString &description);

    [[nodiscard]] const QString &description() const noexcept { return m_description; }

private:
    QString m_description;
};
