#pragma once

#include <QString>

#include <exception>
#include <string>

// The database service's own failures, thrown by its operations and stored in
// statement results. `localizedDescription` is the text shown to the user.
class DatabaseServiceError : public std::exception {
public:
    enum class Kind {
        unexpectedResult,
        invalidStatement,
        compiletimeOptionMissing,
        emptyStatement,
        databaseNotAccessible,
        connectionNotAvailable,
    };

    [[nodiscard]] static DatabaseServiceError unexpectedResult(QString text) { return {Kind::unexpectedResult, std::move(text)}; }
    [[nodiscard]] static DatabaseServiceError invalidStatement(QString text) { return {Kind::invalidStatement, std::move(text)}; }
    [[nodiscard]] static DatabaseServiceError compiletimeOptionMissing(QString option)
    {
        return {Kind::compiletimeOptionMissing, std::move(option)};
    }
    [[nodiscard]] static DatabaseServiceError emptyStatement() { return {Kind::emptyStatement, {}}; }
    // `reason`: why the file could not be opened ("is a folder", the
    // system's or SQLite's reason); part of the description when given.
    [[nodiscard]] static DatabaseServiceError databaseNotAccessible(QString reason = {})
    {
        return {Kind::databaseNotAccessible, std::move(reason)};
    }
    [[nodiscard]] static DatabaseServiceError connectionNotAvailable() { return {Kind::connectionNotAvailable, {}}; }

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // The carried text (unexpectedResult, invalidStatement), option name
    // (compiletimeOptionMissing) or reason (databaseNotAccessible); empty for
    // the other cases.
    [[nodiscard]] const QString &detail() const noexcept { return detail_; }
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] const char *what() const noexcept override { return what_.c_str(); }

    friend bool operator==(const DatabaseServiceError &a, const DatabaseServiceError &b)
    {
        return a.kind_ == b.kind_ && a.detail_ == b.detail_;
    }

private:
    DatabaseServiceError(Kind kind, QString detail);

    Kind kind_;
    QString detail_;
    std::string what_;
};
