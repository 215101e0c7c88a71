#pragma once

#include <QString>

#include <stdexcept>

// Why a database file could not be opened in a new project. The one case,
// invalidFile, is a file whose header is not that of a SQLite database; its
// description says so in words.
class OpenSQLiteFileActionError : public std::runtime_error
{
public:
    enum class Kind { invalidFile };

    explicit OpenSQLiteFileActionError(Kind kind);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    [[nodiscard]] QString description() const;

private:
    Kind m_kind;
};
