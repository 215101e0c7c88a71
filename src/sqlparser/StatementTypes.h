/*
 * Gives every statement kind a type of its own, so that a kind can be passed around as a template
 * argument. For one kind, matches judges a text and create makes the object; create never sees the
 * text, so the caller has to ask matches first. The constructor hands staticKind to Statement, so
 * object and class name the same kind. A new kind needs an enumerator in StatementKind, a class
 * and an assertion here, and the body of its matches in StatementTypes.cpp.
 */
#pragma once

#include "Statement.h"
#include "StatementMatcher.h"

#include <memory>

// A forward declaration is enough, because matches takes the text by reference; only code that
// reads the text needs the full type.
class ClassificationText;

// The 36 statement kinds. Each is a final class directly over Statement with
// no state of its own: a statement's kind is its class. `matches` and
// `create` are the kind's entry in the classifier (StatementClassifier.h).

class AlterTableStatement final : public Statement {
public:
    // Readable without an object and in constant expressions. In each class below it names the
    // enumerator that goes with the class, and no two classes name the same one.
    static constexpr StatementKind staticKind = StatementKind::AlterTable;
    // Takes the kind from staticKind instead of naming the enumerator again, so the two cannot
    // drift apart.
    AlterTableStatement() noexcept : Statement(staticKind) {}
    // Static, because the kind is tested before there is an object of it.
    [[nodiscard]] static bool matches(const ClassificationText &text);
    // make_shared is given the derived class, so an object of that class is destroyed in the end,
    // although the caller holds a pointer to Statement.
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<AlterTableStatement>(); }
};

// Accepts ANALYZE alone, with a single semicolon, or followed by white space: "ANALYZE MAIN"
// passes, "ANALYZER" does not.
class AnalyzeStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Analyze;
    AnalyzeStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<AnalyzeStatement>(); }
};

// The compared prefix ends in a space, so a bare "ATTACH" is refused. The word DATABASE is
// optional in SQLite and is not looked at.
class AttachStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Attach;
    AttachStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<AttachStatement>(); }
};

// Only the first word is compared, so the DEFERRED, IMMEDIATE and EXCLUSIVE forms all share this
// kind.
class BeginStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Begin;
    BeginStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<BeginStatement>(); }
};

// Covers COMMIT with or without TRANSACTION. END does the same work in SQLite but has its own
// kind, EndStatement.
class CommitStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Commit;
    CommitStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CommitStatement>(); }
};

// One kind for plain and UNIQUE indexes, which are told apart by two separate prefixes.
class CreateIndexStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::CreateIndex;
    CreateIndexStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CreateIndexStatement>(); }
};

// TEMP and TEMPORARY tables belong here too. "CREATE VIRTUAL TABLE " does not, since VIRTUAL is
// not one of the words allowed before TABLE.
class CreateTableStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::CreateTable;
    CreateTableStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CreateTableStatement>(); }
};

// Only the opening words are tested, whatever the body holds. In a text with line breaks, a body
// line that begins with "INSERT " passes the insert test as well, so the order between the two
// kinds matters.
class CreateTriggerStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::CreateTrigger;
    CreateTriggerStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CreateTriggerStatement>(); }
};

// Accepts the same optional TEMP or TEMPORARY as tables and triggers. The SELECT that defines the
// view plays no part in the test.
class CreateViewStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::CreateView;
    CreateViewStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CreateViewStatement>(); }
};

// Matches one fixed prefix with no TEMP form, so it shares no text with CreateTableStatement.
class CreateVirtualTableStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::CreateVirtualTable;
    CreateVirtualTableStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<CreateVirtualTableStatement>(); }
};

// Takes deletes without a limit, also behind a WITH clause. RETURNING does not rule a text out, so
// "DELETE FROM T RETURNING A" passes here and in DeleteReturningStatement.
class DeleteStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Delete;
    DeleteStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DeleteStatement>(); }
};

// A narrower DeleteStatement: whatever passes here passes there too, so only the classifier's
// order can separate them.
class DeleteReturningStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DeleteReturning;
    DeleteReturningStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DeleteReturningStatement>(); }
};

// Found by a search through the text, not by its opening: "EXPLAIN DELETE FROM T LIMIT 1" passes
// this test and also that of ExplainStatement.
class DeleteLimitedStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DeleteLimited;
    DeleteLimitedStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DeleteLimitedStatement>(); }
};

// A narrower DeleteLimitedStatement. LIMIT and RETURNING are looked for independently, so they may
// come in either order.
class DeleteReturningLimitedStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DeleteReturningLimited;
    DeleteReturningLimitedStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DeleteReturningLimitedStatement>(); }
};

// Like ATTACH, needs a space after the word, so "DETACH X" and "DETACH DATABASE X" pass and a bare
// "DETACH" does not.
class DetachStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Detach;
    DetachStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DetachStatement>(); }
};

// IF EXISTS stands after the compared words, so "DROP INDEX IF EXISTS I" is this kind as well; the
// same holds for the other DROP kinds.
class DropIndexStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DropIndex;
    DropIndexStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DropIndexStatement>(); }
};

// Covers virtual tables too, as SQLite drops them with the same statement.
class DropTableStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DropTable;
    DropTableStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DropTableStatement>(); }
};

// A trigger's own DROP form; a trigger that disappears along with its table leaves no statement of
// this kind.
class DropTriggerStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DropTrigger;
    DropTriggerStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DropTriggerStatement>(); }
};

// The four DROP prefixes differ in their second word, so no text passes two of them.
class DropViewStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::DropView;
    DropViewStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<DropViewStatement>(); }
};

// Code that looks for commits by kind has to consider this class and CommitStatement. The short
// form must be the whole text: "END" passes, "ENDING" does not.
class EndStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::End;
    EndStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<EndStatement>(); }
};

// The kind describes the outer statement only: "EXPLAIN SELECT 1" is an explain, and what is being
// explained is not recorded.
class ExplainStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Explain;
    ExplainStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<ExplainStatement>(); }
};

// The prefix includes the space after PLAN. "EXPLAIN QUERY PLAN" with nothing behind it fails here
// and passes as ExplainStatement.
class ExplainQueryPlanStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::ExplainQueryPlan;
    ExplainQueryPlanStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<ExplainQueryPlanStatement>(); }
};

// Also stands for REPLACE, and for either verb behind a WITH clause. RETURNING is not excluded, so
// "INSERT INTO T VALUES (1) RETURNING A" passes here and in InsertReturningStatement.
class InsertStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Insert;
    InsertStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<InsertStatement>(); }
};

// RETURNING has to come after the INSERT or REPLACE word, with a space on both sides. In a text
// with line breaks the two must stand on the same line, because "." in the pattern does not cross
// a break.
class InsertReturningStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::InsertReturning;
    InsertReturningStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<InsertReturningStatement>(); }
};

class PragmaStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Pragma;
    PragmaStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<PragmaStatement>(); }
};

// The name after the word is optional in SQLite, so the prefix has no trailing space and a bare
// "REINDEX" passes.
class ReindexStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Reindex;
    ReindexStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<ReindexStatement>(); }
};

// Both "RELEASE S" and "RELEASE SAVEPOINT S" pass, since only the first word and its space are
// compared.
class ReleaseStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Release;
    ReleaseStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<ReleaseStatement>(); }
};

// Includes "ROLLBACK TO S", which in SQLite goes back to a savepoint and leaves the transaction
// open. The kind alone therefore does not prove that a transaction has ended.
class RollbackStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Rollback;
    RollbackStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<RollbackStatement>(); }
};

// Opens a savepoint. "RELEASE SAVEPOINT S" does not pass, because the word has to open the text.
class SavepointStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Savepoint;
    SavepointStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<SavepointStatement>(); }
};

// A select, alone or behind WITH, with no " LIMIT " in its rest. At least one character has to
// follow "SELECT ", otherwise the pattern finds no group and both select kinds refuse the text.
class SelectStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Select;
    SelectStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<SelectStatement>(); }
};

// When the text opens with SELECT, the rest begins right after that first word, so the limit of a
// subquery counts: "SELECT * FROM (SELECT 1 LIMIT 1)" is this kind and not SelectStatement.
class SelectLimitedStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::SelectLimited;
    SelectLimitedStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<SelectLimitedStatement>(); }
};

// Has to open with "UPDATE " and hold no " LIMIT ". RETURNING is not looked at, so this kind
// overlaps UpdateReturningStatement.
class UpdateStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Update;
    UpdateStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<UpdateStatement>(); }
};

// "UPDATE T SET A = 1 LIMIT 5" passes here. Adding RETURNING does not rule the text out, so this
// kind overlaps UpdateReturningLimitedStatement.
class UpdateLimitedStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::UpdateLimited;
    UpdateLimitedStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<UpdateLimitedStatement>(); }
};

// A narrower UpdateStatement: "UPDATE T SET A = 1 RETURNING A" passes both tests, and with a "
// LIMIT " added it passes neither.
class UpdateReturningStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::UpdateReturning;
    UpdateReturningStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<UpdateReturningStatement>(); }
};

// A narrower UpdateLimitedStatement; the two markers may stand in either order, each with a space
// on both sides.
class UpdateReturningLimitedStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::UpdateReturningLimited;
    UpdateReturningLimitedStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<UpdateReturningLimitedStatement>(); }
};

// Compares the first word only, so "VACUUM", "VACUUM MAIN" and the INTO form are one kind.
class VacuumStatement final : public Statement {
public:
    static constexpr StatementKind staticKind = StatementKind::Vacuum;
    VacuumStatement() noexcept : Statement(staticKind) {}
    [[nodiscard]] static bool matches(const ClassificationText &text);
    [[nodiscard]] static std::shared_ptr<Statement> create() { return std::make_shared<VacuumStatement>(); }
};

// These checks run wherever the header is included, so a class that no longer fits
// StatementMatcher stops the build here under its own name and not deep inside a template. They
// see declarations only: a matches without a body shows up at link time.
static_assert(StatementMatcher<AlterTableStatement>);
static_assert(StatementMatcher<AnalyzeStatement>);
static_assert(StatementMatcher<AttachStatement>);
static_assert(StatementMatcher<BeginStatement>);
static_assert(StatementMatcher<CommitStatement>);
static_assert(StatementMatcher<CreateIndexStatement>);
static_assert(StatementMatcher<CreateTableStatement>);
static_assert(StatementMatcher<CreateTriggerStatement>);
static_assert(StatementMatcher<CreateViewStatement>);
static_assert(StatementMatcher<CreateVirtualTableStatement>);
static_assert(StatementMatcher<DeleteStatement>);
static_assert(StatementMatcher<DeleteReturningStatement>);
static_assert(StatementMatcher<DeleteLimitedStatement>);
static_assert(StatementMatcher<DeleteReturningLimitedStatement>);
static_assert(StatementMatcher<DetachStatement>);
static_assert(StatementMatcher<DropIndexStatement>);
static_assert(StatementMatcher<DropTableStatement>);
static_assert(StatementMatcher<DropTriggerStatement>);
static_assert(StatementMatcher<DropViewStatement>);
static_assert(StatementMatcher<EndStatement>);
static_assert(StatementMatcher<ExplainStatement>);
static_assert(StatementMatcher<ExplainQueryPlanStatement>);
static_assert(StatementMatcher<InsertStatement>);
static_assert(StatementMatcher<InsertReturningStatement>);
static_assert(StatementMatcher<PragmaStatement>);
static_assert(StatementMatcher<ReindexStatement>);
static_assert(StatementMatcher<ReleaseStatement>);
static_assert(StatementMatcher<RollbackStatement>);
static_assert(StatementMatcher<SavepointStatement>);
static_assert(StatementMatcher<SelectStatement>);
static_assert(StatementMatcher<SelectLimitedStatement>);
static_assert(StatementMatcher<UpdateStatement>);
static_assert(StatementMatcher<UpdateLimitedStatement>);
static_assert(StatementMatcher<UpdateReturningStatement>);
static_assert(StatementMatcher<UpdateReturningLimitedStatement>);
static_assert(StatementMatcher<VacuumStatement>);
