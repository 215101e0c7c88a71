#pragma once

#include <QString>

#include <exception>
#include <string>

// Why a database file's size and header could not be read.
class DatabaseFileError : public std::exception {
public:
    enum class Kind {
        fileNotReadable, // the file cannot be opened or read
        headerTooShort,  // fewer than the 100 header bytes
        notSQLiteFile,   // the header lacks the "SQLite format 3" magic
    };

    explicit DatabaseFileError(Kind kind);

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const char *what() const noexcept override { return what_.c_str(); }

private:
    Kind kind_;
    std::string what_;
};
