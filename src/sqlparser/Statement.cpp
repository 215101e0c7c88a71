/*
 * Forwards a statement's kind questions to the free functions; the leading :: skips the members of
 * the same names.
 */
#include "Statement.h"

#include "StatementKinds.h"

bool Statement::isSchemaChanging() const noexcept
{
    return ::isSchemaChanging(*this);
}

bool Statement::isDropStatement() const noexcept
{
    return ::isDropStatement(*this);
}

bool Statement::isDataDeleting() const noexcept
{
    return ::isDataDeleting(*this);
}
