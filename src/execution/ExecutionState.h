#pragma once

#include <QString>

#include <memory>
#include <optional>

// The state of a workbench's run machine: a value, compared by value. The two
// cases that hold another state own it (kept behind a shared, immutable
// reference, so copies are cheap).
class ExecutionState {
public:
    enum class Kind {
        executeSingleStatement, // sql: the editor's focused statement
        executeBlock,           // sql: the whole text of the editor tab
        awaitConfirmation,      // previous: the request waiting for the user's answer
        runStatement,           // previous: the request the user confirmed
        error,                  // text: a message for the warning bar
        start,                  // idle
    };

    // start.
    ExecutionState() = default;

    [[nodiscard]] static ExecutionState executeSingleStatement(QString sql);
    [[nodiscard]] static ExecutionState executeBlock(QString sql);
    [[nodiscard]] static ExecutionState awaitConfirmation(ExecutionState previous);
    [[nodiscard]] static ExecutionState runStatement(ExecutionState previous);
    [[nodiscard]] static ExecutionState error(QString message);
    [[nodiscard]] static ExecutionState start() { return {}; }

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // The SQL of executeSingleStatement and executeBlock, the message of
    // error; empty otherwise.
    [[nodiscard]] const QString &text() const noexcept { return text_; }
    // The held state of awaitConfirmation and runStatement; null otherwise.
    [[nodiscard]] const ExecutionState *previous() const noexcept { return previous_.get(); }

    // The SQL of a run request: an executeSingleStatement or executeBlock
    // state itself, or one held directly by awaitConfirmation.
    [[nodiscard]] std::optional<QString> requestedSQL() const;

    friend bool operator==(const ExecutionState &a, const ExecutionState &b);

private:
    ExecutionState(Kind kind, QString text, std::shared_ptr<const ExecutionState> previous);

    Kind kind_ = Kind::start;
    QString text_;
    std::shared_ptr<const ExecutionState> previous_;
};
