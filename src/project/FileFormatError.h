#pragma once

#include <QString>

#include <exception>
#include <string>

// Why a project package (or an archive inside it) could not be read or
// written.
class FileFormatError : public std::exception
{
public:
    enum class Kind {
        missingEntry, // a required file of the package is not there
        corrupt,      // an entry is there but cannot be decoded
        tooShort,     // binary data shorter than its header or trailer
        badMagic,     // binary data without the expected signature
        writeFailed,  // the package could not be written
    };

    FileFormatError(Kind kind, QString detail);

    [[nodiscard]] static FileFormatError missingEntry(const QString &name) { return {Kind::missingEntry, name}; }
    [[nodiscard]] static FileFormatError corrupt(const QString &description) { return {Kind::corrupt, description}; }
    [[nodiscard]] static FileFormatError writeFailed(const QString &description) { return {Kind::writeFailed, description}; }

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    // The entry name for missingEntry, the reason otherwise.
    [[nodiscard]] const QString &detail() const noexcept { return m_detail; }
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_detail;
    std::string m_what;
};
