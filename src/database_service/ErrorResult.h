#pragma once

#include "StatementResult.h"

// A statement result that always carries an error (an empty statement).
class ErrorResult : public StatementResult {
    Q_OBJECT
public:
    explicit ErrorResult(ResultError error) { setError(std::move(error)); }

    [[nodiscard]] bool hasError() const noexcept override { return true; }
};
