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

    // `reason`: why, in a few words ("is a folder", the system's reason);
    // appended to the description when given.
    explicit DatabaseFileError(Kind kind, QString reason = {});

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] const QString &reason() const noexcept { return reason_; }
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const char *what() const noexcept override { return what_.c_str(); }

private:
    [[nodiscard]] QString description() const;

    Kind kind_;
    QString reason_;
    std::string what_;
};
