/*
 * Parses the text once, then tests the whole statement list for schema changes before testing it
 * for deletions, so the order of the statements does not affect the finding.
 */
#include "DestructiveStatementCheck.h"

#include "sqlparser/StatementKinds.h"
#include "sqlparser/StatementParseError.h"
#include "sqlparser/StatementParser.h"

#include <algorithm>

std::optional<DestructiveStatementCheck::Finding> DestructiveStatementCheck::check(const QString &sql)
{
    StatementList statements;
    try {
        StatementParser parser;
        statements = parser.parse(sql.toStdString());
    } catch (const StatementParseError &) {
        return std::nullopt;
    }
    // Null entries are passed over, since the tests take a reference.
    const auto any = [&](bool (*test)(const Statement &) noexcept) {
        return std::any_of(statements.begin(), statements.end(),
                           [test](const std::shared_ptr<const Statement> &s) { return s && test(*s); });
    };
    if (any(&isSchemaChanging))
        return Finding::schemaChange;
    if (any(&isDataDeleting))
        return Finding::dataDeletion;
    return std::nullopt;
}
