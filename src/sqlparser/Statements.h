#pragma once

#include "Statement.h"

// A fixed list of statements as one value.
struct Statements {
    StatementList list;
};
