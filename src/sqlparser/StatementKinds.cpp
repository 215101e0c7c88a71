/*
 * Answers questions about a statement from its exact kind. Three of them search a fixed list
 * through `contains`, so a kind added to a list changes the matching answer at once, while the
 * question about rows uses a switch of its own. A kind that is in no list and has no case, such as
 * Unparsed, gets false from all four.
 */
#include "StatementKinds.h"

#include <algorithm>

// Function-local statics: built once on first use, thread-safe by the
// language, only read afterwards.

const std::vector<StatementKind> &schemaChangingStatementTypes()
{
    // ATTACH and DETACH create or drop no table, but they change which schemas the connection
    // sees.
    static const std::vector<StatementKind> list{
        StatementKind::CreateTable, StatementKind::CreateView, StatementKind::CreateIndex,
        StatementKind::CreateTrigger, StatementKind::CreateVirtualTable, StatementKind::AlterTable,
        StatementKind::DropView, StatementKind::DropIndex, StatementKind::DropTable,
        StatementKind::DropTrigger, StatementKind::Detach, StatementKind::Attach,
    };
    return list;
}

const std::vector<StatementKind> &dropStatementTypes()
{
    static const std::vector<StatementKind> list{
        StatementKind::DropView, StatementKind::DropIndex, StatementKind::DropTable, StatementKind::DropTrigger,
    };
    return list;
}

// All four DELETE kinds: a DELETE with RETURNING deletes rows just as well.
const std::vector<StatementKind> &deleteStatementTypes()
{
    static const std::vector<StatementKind> list{
        StatementKind::Delete, StatementKind::DeleteLimited,
        StatementKind::DeleteReturning, StatementKind::DeleteReturningLimited,
    };
    return list;
}

namespace {

bool contains(const std::vector<StatementKind> &list, StatementKind kind) noexcept
{
    return std::find(list.begin(), list.end(), kind) != list.end();
}

} // namespace

bool isSchemaChanging(const Statement &statement) noexcept
{
    return contains(schemaChangingStatementTypes(), statement.kind());
}

bool isDropStatement(const Statement &statement) noexcept
{
    return contains(dropStatementTypes(), statement.kind());
}

bool isDataDeleting(const Statement &statement) noexcept
{
    return contains(deleteStatementTypes(), statement.kind());
}

bool returnsRows(const Statement &statement) noexcept
{
    // A kind without a case here counts as giving no rows. Insert gives false and InsertReturning
    // true, so the answer depends on the classifier telling the two forms apart.
    switch (statement.kind()) {
    case StatementKind::Select:
    case StatementKind::SelectLimited:
    case StatementKind::Explain:
    case StatementKind::ExplainQueryPlan:
    case StatementKind::InsertReturning:
    case StatementKind::UpdateReturning:
    case StatementKind::UpdateReturningLimited:
    case StatementKind::DeleteReturning:
    case StatementKind::DeleteReturningLimited:
    case StatementKind::Pragma:
        return true;
    default:
        return false;
    }
}

std::shared_ptr<const Statement> singleStatement(const StatementList &statements)
{
    // The result shares ownership with the list, so it stays valid after the list is gone.
    return statements.size() == 1 ? statements.front() : nullptr;
}
