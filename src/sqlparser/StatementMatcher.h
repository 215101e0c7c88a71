#pragma once

#include <concepts>
#include <memory>

class ClassificationText;
class Statement;

// What every kind class offers the classifier, on the class itself:
// `matches` tests an upper-cased classification text with no side effects,
// `create` makes a new statement of the kind with an empty raw SQL.
template <class Kind>
concept StatementMatcher = requires(const ClassificationText &text) {
    { Kind::matches(text) } -> std::same_as<bool>;
    { Kind::create() } -> std::same_as<std::shared_ptr<Statement>>;
};
