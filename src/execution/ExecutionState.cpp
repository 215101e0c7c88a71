/*
 * Builds the run machine's states through named factories and compares them by value. A state that
 * wraps another moves it into a shared constant object, which copies then share. requestedSQL()
 * looks one level down that chain, while the comparison follows it to the end.
 */
#include "ExecutionState.h"

ExecutionState::ExecutionState(Kind kind, QString text, std::shared_ptr<const ExecutionState> previous)
    : kind_(kind), text_(std::move(text)), previous_(std::move(previous))
{
}

ExecutionState ExecutionState::executeSingleStatement(QString sql)
{
    return {Kind::executeSingleStatement, std::move(sql), nullptr};
}

ExecutionState ExecutionState::executeBlock(QString sql)
{
    return {Kind::executeBlock, std::move(sql), nullptr};
}

ExecutionState ExecutionState::awaitConfirmation(ExecutionState previous)
{
    return {Kind::awaitConfirmation, {}, std::make_shared<const ExecutionState>(std::move(previous))};
}

ExecutionState ExecutionState::runStatement(ExecutionState previous)
{
    return {Kind::runStatement, {}, std::make_shared<const ExecutionState>(std::move(previous))};
}

ExecutionState ExecutionState::error(QString message)
{
    return {Kind::error, std::move(message), nullptr};
}

std::optional<QString> ExecutionState::requestedSQL() const
{
    switch (kind_) {
    case Kind::executeSingleStatement:
    case Kind::executeBlock:
        return text_;
    case Kind::awaitConfirmation: {
        const auto held = previous_->kind();
        if (held == Kind::executeSingleStatement || held == Kind::executeBlock)
            return previous_->text();
        return std::nullopt;
    }
    // runStatement ends up here although it holds a request; its SQL is reached through
    // previous().
    default:
        return std::nullopt;
    }
}

bool operator==(const ExecutionState &a, const ExecutionState &b)
{
    if (a.kind_ != b.kind_ || a.text_ != b.text_)
        return false;
    // With at least one link null, the states are equal only if both are null; below this, both
    // can be dereferenced.
    if (!a.previous_ || !b.previous_)
        return a.previous_ == b.previous_;
    // Compares the held states rather than the pointers, so equal states built separately match.
    return *a.previous_ == *b.previous_;
}
