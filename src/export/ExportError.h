#pragma once

#include <QString>

#include <exception>
#include <string>

// Why an export failed; `description` is the text the user reads after
// "Error exporting results: ".
class ExportError : public std::exception
{
public:
    enum class Kind {
        invalidFileURL, // the target is not a file; described by the name itself
        fileError,      // the file could not be opened, created or replaced
        writeFailed,    // a write failed (a full disk, a closed file)
    };

    [[nodiscard]] static ExportError invalidFileURL();
    // `reason` as the system words it.
    [[nodiscard]] static ExportError fileError(QString reason);
    [[nodiscard]] static ExportError writeFailed(QString reason);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    [[nodiscard]] const QString &description() const noexcept { return m_description; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    ExportError(Kind kind, QString description);

    Kind m_kind;
    QString m_description;
    std::string m_what;
};
