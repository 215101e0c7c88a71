/*
 * Tells which statement kinds a text can belong to, with one yes-or-no test per kind over the
 * classification text. Kinds with fixed opening words compare that prefix here; the others ask
 * StatementPatterns, and the RETURNING and LIMIT variants of UPDATE and DELETE are built from one
 * another's answers. A text may pass several tests: "WITH C AS (SELECT 1) INSERT INTO T SELECT *
 * FROM C" passes both the insert and the select test. Changing one prefix or marker can therefore
 * move texts between kinds.
 */
#include "StatementTypes.h"

#include "ClassificationText.h"
#include "StatementPatterns.h"

// The kind tests, each reading the upper-cased classification text. Several
// accept overlapping texts; the classifier's order decides between them.

namespace {

// Takes one UTF-16 unit. Everything from 0x80 up counts as part of a word, as in SQLite's
// identifiers, so each half of a surrogate pair is accepted without decoding it.
bool isWordCharacter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || c >= 0x80;
}

} // namespace

bool ExplainStatement::matches(const ClassificationText &text)
{
    // The second test keeps the two EXPLAIN kinds apart, as the longer prefix also begins with
    // "EXPLAIN ".
    return text.startsWith("EXPLAIN ") && !text.startsWith("EXPLAIN QUERY PLAN ");
}

bool ExplainQueryPlanStatement::matches(const ClassificationText &text)
{
    return text.startsWith("EXPLAIN QUERY PLAN ");
}

// The rest of a select is the text after the first group of the last match
// of the select pattern: for a WITH line, after its last "SELECT ".
bool SelectStatement::matches(const ClassificationText &text)
{
    // In "WITH C AS (SELECT 1 LIMIT 1) SELECT 2" the group ends at 36, just before the final "2",
    // so the LIMIT inside the WITH clause is not seen and the select counts as unlimited.
    const auto groupEnd = StatementPatterns::selectGroupEnd(text);
    return groupEnd && !text.contains(" LIMIT ", *groupEnd);
}

bool SelectLimitedStatement::matches(const ClassificationText &text)
{
    const auto groupEnd = StatementPatterns::selectGroupEnd(text);
    // Looser than the test in SelectStatement, which wants a space on both sides: "SELECT LIMITS
    // FROM T" passes both. A text with a group end passes at least one of the two.
    return groupEnd && text.contains("LIMIT", *groupEnd);
}

bool InsertReturningStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::insertReturning(text);
}

bool InsertStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::insert(text);
}

bool UpdateReturningLimitedStatement::matches(const ClassificationText &text)
{
    return UpdateLimitedStatement::matches(text) && text.contains(" RETURNING ");
}

bool UpdateReturningStatement::matches(const ClassificationText &text)
{
    return UpdateStatement::matches(text) && !UpdateLimitedStatement::matches(text) && text.contains(" RETURNING ");
}

bool UpdateStatement::matches(const ClassificationText &text)
{
    // For a text that starts with "UPDATE " this and UpdateLimitedStatement give opposite answers,
    // so exactly one accepts it. The search covers the whole text, so a LIMIT in a subquery
    // counts.
    return text.startsWith("UPDATE ") && !text.contains(" LIMIT ");
}

bool UpdateLimitedStatement::matches(const ClassificationText &text)
{
    return text.startsWith("UPDATE ") && text.contains(" LIMIT ");
}

bool DeleteReturningStatement::matches(const ClassificationText &text)
{
    return DeleteStatement::matches(text) && text.contains(" RETURNING ");
}

bool DeleteStatement::matches(const ClassificationText &text)
{
    // The prefix test accepts limited deletes too; "DELETE FROM T LIMIT 1" is refused only by the
    // second test.
    return StatementPatterns::deletePrefix(text) && !DeleteLimitedStatement::matches(text);
}

bool DeleteReturningLimitedStatement::matches(const ClassificationText &text)
{
    return DeleteLimitedStatement::matches(text) && text.contains(" RETURNING ");
}

bool DeleteLimitedStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::limitedDelete(text);
}

bool AlterTableStatement::matches(const ClassificationText &text)
{
    return text.startsWith("ALTER TABLE ");
}

bool AnalyzeStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::analyze(text);
}

bool AttachStatement::matches(const ClassificationText &text)
{
    return text.startsWith("ATTACH ");
}

bool BeginStatement::matches(const ClassificationText &text)
{
    // No space follows the word, so that a bare BEGIN passes as well as "BEGIN IMMEDIATE".
    return text.startsWith("BEGIN");
}

bool CommitStatement::matches(const ClassificationText &text)
{
    return text.startsWith("COMMIT");
}

bool CreateIndexStatement::matches(const ClassificationText &text)
{
    return text.startsWith("CREATE INDEX ") || text.startsWith("CREATE UNIQUE INDEX ");
}

bool CreateTableStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::createTable(text);
}

bool CreateTriggerStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::createTrigger(text);
}

bool CreateViewStatement::matches(const ClassificationText &text)
{
    return StatementPatterns::createView(text);
}

bool CreateVirtualTableStatement::matches(const ClassificationText &text)
{
    return text.startsWith("CREATE VIRTUAL TABLE ");
}

bool DetachStatement::matches(const ClassificationText &text)
{
    return text.startsWith("DETACH ");
}

bool DropIndexStatement::matches(const ClassificationText &text)
{
    return text.startsWith("DROP INDEX ");
}

bool DropTableStatement::matches(const ClassificationText &text)
{
    return text.startsWith("DROP TABLE ");
}

bool DropTriggerStatement::matches(const ClassificationText &text)
{
    return text.startsWith("DROP TRIGGER ");
}

bool DropViewStatement::matches(const ClassificationText &text)
{
    return text.startsWith("DROP VIEW ");
}

// END and END TRANSACTION, with or without the transaction's name, are
// SQLite's COMMIT.
bool EndStatement::matches(const ClassificationText &text)
{
    constexpr std::string_view endTransaction = "END TRANSACTION";
    if (text.equals("END"))
        return true;
    // The length is compared first, so unitAt is not asked for a unit past the end. "END
    // TRANSACTION T" has a space at 15 and passes; "END TRANSACTIONS" has a word character there
    // and fails.
    return text.startsWith(endTransaction)
        && (text.size() == endTransaction.size() || !isWordCharacter(text.unitAt(endTransaction.size())));
}

bool PragmaStatement::matches(const ClassificationText &text)
{
    return text.startsWith("PRAGMA ");
}

bool ReindexStatement::matches(const ClassificationText &text)
{
    return text.startsWith("REINDEX");
}

bool ReleaseStatement::matches(const ClassificationText &text)
{
    return text.startsWith("RELEASE ");
}

bool RollbackStatement::matches(const ClassificationText &text)
{
    return text.startsWith("ROLLBACK");
}

bool SavepointStatement::matches(const ClassificationText &text)
{
    return text.startsWith("SAVEPOINT ");
}

bool VacuumStatement::matches(const ClassificationText &text)
{
    return text.startsWith("VACUUM");
}
