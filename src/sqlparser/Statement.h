#pragma once

#include "RawSQL.h"
#include "StatementKind.h"

#include <memory>
#include <string>
#include <vector>

class Statement;

// What the parser returns: statements in text order, never changed afterwards.
using StatementList = std::vector<std::shared_ptr<const Statement>>;

// One statement of SQL text as the statement parser cut and classified it. Its
// kind is its class (see StatementTypes.h) and is reported by `kind()`.
//
// Written only by the parser that made it, before the parser returns it; from
// then on only read, from any thread, without locking.
class Statement {
public:
    virtual ~Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    [[nodiscard]] const RawSQL &rawSQL() const noexcept { return rawSQL_; }
    [[nodiscard]] RawSQL &rawSQL() noexcept { return rawSQL_; }
    void setRawSQL(RawSQL rawSQL) { rawSQL_ = std::move(rawSQL); }

    // The characters of the raw SQL's text exactly as they stand: what the
    // database service hands to SQLite.
    [[nodiscard]] std::string text() const { return rawSQL_.sql(); }

    // The exact class of this object.
    [[nodiscard]] StatementKind kind() const noexcept { return kind_; }
    // True when this object is exactly of class `Kind` (a kind class, or
    // ErrorStatement / UnparsedStatement).
    template <class Kind>
    [[nodiscard]] bool is() const noexcept { return kind_ == Kind::staticKind; }

    // Membership of the exact class in the kind lists (StatementKinds.h).
    [[nodiscard]] bool isSchemaChanging() const noexcept;
    [[nodiscard]] bool isDropStatement() const noexcept;
    [[nodiscard]] bool isDataDeleting() const noexcept;

protected:
    // Every subclass passes its own kind; the raw SQL starts empty.
    explicit Statement(StatementKind kind) noexcept : kind_(kind) {}

private:
    StatementKind kind_;
    RawSQL rawSQL_;
};
