#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

// One row of a table-driven tree test: a SQL text and the expected rendering
// of its tree (SyntaxTree::fullTree or SyntaxTree::leaves).
struct TreeCase {
    const char *sql;
    const char *expected;
};

// Prints the SQL on one line, control characters escaped, so that test
// listings stay one line per test.
inline std::ostream &operator<<(std::ostream &out, const TreeCase &treeCase)
{
    for (const char *c = treeCase.sql; *c; ++c) {
        switch (*c) {
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        case '\v': out << "\\v"; break;
        default: out << *c;
        }
    }
    return out;
}

// A test name from the row's index and the ASCII words of its SQL text, so
// that CTest names stay plain identifiers whatever the text holds.
inline std::string treeCaseName(const testing::TestParamInfo<TreeCase> &info)
{
    std::string name = "row" + std::to_string(info.index);
    bool gap = true;
    for (const char *c = info.param.sql; *c && name.size() < 48; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) && static_cast<unsigned char>(*c) < 0x80) {
            if (gap)
                name += '_';
            name += *c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}
