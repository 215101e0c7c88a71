#pragma once

#include "sqlparser/RawSQL.h"
#include "sqlparser/Statement.h"

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const RawSQL::Range &range, std::ostream *os)
{
    *os << range.lower << "..<" << range.upper;
}

// The class names of `statements`, in order, for readable comparisons.
inline std::vector<std::string> kindNames(const StatementList &statements)
{
    std::vector<std::string> names;
    for (const auto &statement : statements)
        names.emplace_back(statementKindName(statement->kind()));
    return names;
}
