#include "StatementParser.h"

#include "ClassificationText.h"
#include "GraphemeReader.h"
#include "StatementClassifier.h"
#include "StatementParserLexer.h"
#include "UnparsedStatement.h"

#include <array>
#include <type_traits>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

namespace {

// The kinds that may stand in a trigger body after its first statement.
bool isTriggerBodyKind(const Statement &statement)
{
    switch (statement.kind()) {
    case StatementKind::Update:
    case StatementKind::UpdateLimited:
    case StatementKind::Insert:
    case StatementKind::Delete:
    case StatementKind::DeleteLimited:
    case StatementKind::Select:
    case StatementKind::SelectLimited:
        return true;
    default:
        return false;
    }
}

// At most the first `count` user-perceived characters of `text`.
std::string firstCharacters(const std::string &text, std::size_t count)
{
    GraphemeReader reader(text);
    std::size_t end = 0;
    for (std::size_t i = 0; i < count && end < text.size(); ++i)
        end = reader.at(end).end;
    return text.substr(0, end);
}

// A block that statements of one parse are carved from, aligned to its size
// so that a statement's address finds its block. Each statement holds one
// reference, given back when its control block goes; the parse that fills
// the block holds a large one until it moves on. So the block lives exactly
// as long as a statement in it, and statements may die on any thread.
class alignas(std::max_align_t) Slab {
public:
    static constexpr std::size_t size = 16 * 1024;
    // Larger requests get memory of their own.
    static constexpr std::size_t largest = 1024;
    static constexpr std::size_t parserHold = std::size_t{1} << 60;

    static Slab *make() { return new (::operator new(size, std::align_val_t{size})) Slab; }
    static Slab *of(void *p) { return reinterpret_cast<Slab *>(reinterpret_cast<std::uintptr_t>(p) & ~(size - 1)); }

    // Memory for `bytes` (<= largest), or null when the block is full.
    void *take(std::size_t bytes)
    {
        bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (size - used_ < bytes)
            return nullptr;
        void *p = reinterpret_cast<char *>(this) + used_;
        used_ += bytes;
        return p;
    }

    void release(std::size_t count)
    {
        if (references_.fetch_sub(count, std::memory_order_acq_rel) == count) {
            this->~Slab();
            ::operator delete(this, std::align_val_t{size});
        }
    }

private:
    Slab() = default;

    std::atomic<std::size_t> references_{parserHold};
    std::size_t used_ = (sizeof(Slab) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
};

// The kind of a segment. The classifier's table tries the limited DELETE
// forms anywhere in the text before it tries CREATE TRIGGER, so a trigger
// whose body holds DELETE FROM x WHERE id IN (SELECT id FROM x LIMIT 1) would
// not be assembled, and its further body statements and END would come back
// as statements of their own and run against the real tables. Such a text is
// a trigger.
StatementKind kindOfSegment(const StatementParser::CurrentStatement &segment)
{
    const std::string_view stmt = segment.stmt;
    const StatementKind kind = segment.classification.empty()
        ? StatementClassifier::kindOf(stmt)
        : StatementClassifier::kindOf(ClassificationText::prepared(segment.classification));
    // No character outside ASCII upper-cases to one of the letters of
    // CREATE alone, so a text that does not begin with them in some case
    // cannot begin a trigger.
    constexpr std::string_view create = "CREATE";
    const auto sameLetter = [](char letter, char c) { return c == letter || c == letter + ('a' - 'A'); };
    if ((kind == StatementKind::DeleteLimited || kind == StatementKind::DeleteReturningLimited)
        && stmt.size() > create.size() && std::equal(create.begin(), create.end(), stmt.begin(), sameLetter)
        && StatementClassifier::beginsCreateTrigger(stmt))
        return StatementKind::CreateTrigger;
    return kind;
}

// Whether the statement with classification text `stmt` ends the open
// transaction: END and COMMIT, and ROLLBACK unless it rolls back to a
// savepoint only.
bool endsTransaction(const Statement &statement, std::string_view stmt)
{
    if (statement.is<EndStatement>() || statement.is<CommitStatement>())
        return true;
    return statement.is<RollbackStatement>() && !StatementClassifier::rollsBackToSavepoint(stmt);
}

const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

// The block being filled, and how many statements it has handed out.
class StatementParser::Slabs {
public:
    Slabs() = default;
    Slabs(const Slabs &) = delete;
    Slabs &operator=(const Slabs &) = delete;
    ~Slabs() { retire(); }

    void *allocate(std::size_t bytes)
    {
        if (bytes > Slab::largest)
            return ::operator new(bytes);
        void *p = current_ ? current_->take(bytes) : nullptr;
        if (!p) {
            retire();
            current_ = Slab::make();
            p = current_->take(bytes);
        }
        ++handedOut_;
        return p;
    }

    static void deallocate(void *p, std::size_t bytes)
    {
        if (bytes > Slab::largest)
            ::operator delete(p);
        else
            Slab::of(p)->release(1);
    }

private:
    void retire()
    {
        if (current_)
            current_->release(Slab::parserHold - handedOut_);
        current_ = nullptr;
        handedOut_ = 0;
    }

    Slab *current_ = nullptr;
    std::size_t handedOut_ = 0;
};

namespace {

// Lets std::allocate_shared put a statement and its control block in a slab.
// Any copy may free what another one allocated.
template <class T>
struct SlabAllocator {
    using value_type = T;

    explicit SlabAllocator(StatementParser::Slabs &slabs) noexcept : slabs(&slabs) {}
    template <class U>
    SlabAllocator(const SlabAllocator<U> &other) noexcept : slabs(other.slabs) {}

    T *allocate(std::size_t n) { return static_cast<T *>(slabs->allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { StatementParser::Slabs::deallocate(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const SlabAllocator &, const SlabAllocator<U> &) noexcept { return true; }

    StatementParser::Slabs *slabs;
};

using Maker = std::shared_ptr<Statement> (*)(StatementParser::Slabs &);

template <class Kind>
std::shared_ptr<Statement> makeIn(StatementParser::Slabs &slabs)
{
    if constexpr (std::is_same_v<Kind, UnparsedStatement>)
        return std::allocate_shared<Kind>(SlabAllocator<Kind>(slabs), StatementParseError::error());
    else
        return std::allocate_shared<Kind>(SlabAllocator<Kind>(slabs));
}

constexpr std::size_t kindCount = static_cast<std::size_t>(StatementKind::Unparsed) + 1;

template <class... Kinds>
struct KindList {
    // The maker of each kind, by kind.
    static constexpr std::array<Maker, kindCount> makers()
    {
        std::array<Maker, kindCount> table{};
        ((table[static_cast<std::size_t>(Kinds::staticKind)] = &makeIn<Kinds>), ...);
        return table;
    }

    // Whether every kind but Error has a maker. Told by the kinds themselves:
    // comparing function pointers is not a constant expression everywhere.
    static constexpr bool coversEveryKind()
    {
        std::array<bool, kindCount> made{};
        ((made[static_cast<std::size_t>(Kinds::staticKind)] = true), ...);
        for (std::size_t i = 0; i < kindCount; ++i) {
            if (!made[i] && i != static_cast<std::size_t>(StatementKind::Error))
                return false;
        }
        return true;
    }
};

using MadeKinds = KindList<AlterTableStatement, AnalyzeStatement, AttachStatement, BeginStatement, CommitStatement,
                           CreateIndexStatement, CreateTableStatement, CreateTriggerStatement, CreateViewStatement,
                           CreateVirtualTableStatement, DeleteStatement, DeleteReturningStatement,
                           DeleteLimitedStatement, DeleteReturningLimitedStatement, DetachStatement,
                           DropIndexStatement, DropTableStatement, DropTriggerStatement, DropViewStatement,
                           EndStatement, ExplainStatement, ExplainQueryPlanStatement, InsertStatement,
                           InsertReturningStatement, PragmaStatement, ReindexStatement, ReleaseStatement,
                           RollbackStatement, SavepointStatement, SelectStatement, SelectLimitedStatement,
                           UpdateStatement, UpdateLimitedStatement, UpdateReturningStatement,
                           UpdateReturningLimitedStatement, VacuumStatement, UnparsedStatement>;
static_assert(MadeKinds::coversEveryKind(), "every kind the classifier gives needs a maker");

// A new statement of `kind` as the classifier makes it, in a slab.
constexpr auto makers = MadeKinds::makers();

} // namespace

const std::string &StatementParser::originalSQL() const noexcept
{
    return originalSQL_ ? *originalSQL_ : emptyText();
}

StatementList StatementParser::parse(std::string sql)
{
    originalSQL_ = std::make_shared<const std::string>(std::move(sql));
    Slabs slabs;
    struct Using {
        StatementParser &parser;
        ~Using() { parser.slabs_ = nullptr; }
    } using_{*this};
    slabs_ = &slabs;
    Lexer lexer(*originalSQL_, [this](const CurrentStatement &segment) { return handleStatement(segment); });
    lexer.scan();
    flushPendingTrigger();
    return statements_;
}

void StatementParser::scan(std::shared_ptr<const std::string> sql, const Visitor &visit)
{
    originalSQL_ = sql ? std::move(sql) : std::make_shared<const std::string>();
    Slabs slabs;
    struct Using {
        StatementParser &parser;
        ~Using()
        {
            parser.slabs_ = nullptr;
            parser.visitor_ = nullptr;
        }
    } using_{*this};
    slabs_ = &slabs;
    visitor_ = &visit;
    Lexer lexer(
        *originalSQL_, [this](const CurrentStatement &segment) { return handleStatement(segment); }, false);
    lexer.scan();
    flushPendingTrigger();
}

RawSQL StatementParser::sliceOf(const CurrentStatement &segment) const
{
    const std::size_t size = originalSQL().size();
    const std::size_t end = std::min(segment.end, size);
    const std::size_t start = std::min(segment.start, end);
    return RawSQL(TextSlice(originalSQL_, start, end - start), RawSQL::Range{start, end});
}

bool StatementParser::handleStatement(const CurrentStatement &segment)
{
    const StatementKind kind = kindOfSegment(segment);
    std::shared_ptr<Statement> statement;
    if (slabs_)
        statement = makers[static_cast<std::size_t>(kind)](*slabs_);
    else if (kind == StatementKind::CreateTrigger)
        statement = std::make_shared<CreateTriggerStatement>();
    else
        statement = StatementClassifier::classify(segment.stmt);
    RawSQL raw = sliceOf(segment);

    if (auto *pending = std::get_if<InCreateTrigger>(&state_)) {
        if (statement->is<EndStatement>()) {
            extendTrigger(raw);
            finishTrigger();
            return true;
        }
        if (isTriggerBodyKind(*statement)) {
            extendTrigger(raw);
            return true;
        }
        // A statement that cannot stand in a trigger body breaks the
        // trigger: it is lost, a marker takes its place, and the breaking
        // statement is then handled as in the state the trigger began in.
        const bool insideTransaction = pending->insideTransaction;
        append(std::make_shared<UnparsedStatement>(StatementParseError::errorNodes(
            "Parse error near line 1: near " + firstCharacters(segment.stmt, 10))));
        triggerText_.clear();
        state_ = insideTransaction ? ParseState(InTransaction{}) : ParseState(Normal{});
    }

    statement->setRawSQL(std::move(raw));
    applyState(std::move(statement), std::holds_alternative<InTransaction>(state_), segment.stmt);
    return true;
}

void StatementParser::applyState(std::shared_ptr<Statement> statement, bool insideTransaction, std::string_view stmt)
{
    if (statement->is<CreateTriggerStatement>()) {
        // Held, not appended, until its END; the first segment holds the head,
        // BEGIN and the first body statement.
        triggerText_ = statement->rawSQL().text.str();
        state_ = InCreateTrigger{std::static_pointer_cast<CreateTriggerStatement>(std::move(statement)), insideTransaction};
        return;
    }
    if (!insideTransaction && statement->is<BeginStatement>())
        state_ = InTransaction{};
    else if (insideTransaction && endsTransaction(*statement, stmt))
        state_ = Normal{};
    append(std::move(statement));
}

void StatementParser::append(std::shared_ptr<Statement> statement)
{
    if (visitor_) {
        (*visitor_)(*statement);
        return;
    }
    statements_.push_back(std::move(statement));
}

void StatementParser::extendTrigger(const RawSQL &segment)
{
    auto &pending = std::get<InCreateTrigger>(state_);
    triggerText_.append(segment.text.view());
    pending.trigger->rawSQL().range.upper = segment.range.upper;
}

void StatementParser::finishTrigger()
{
    auto pending = std::get<InCreateTrigger>(std::move(state_));
    const RawSQL::Range range = pending.trigger->rawSQL().range;
    pending.trigger->setRawSQL(RawSQL(TextSlice(std::move(triggerText_)), range));
    triggerText_.clear();
    state_ = pending.insideTransaction ? ParseState(InTransaction{}) : ParseState(Normal{});
    append(std::move(pending.trigger));
}

void StatementParser::flushPendingTrigger()
{
    auto *pending = std::get_if<InCreateTrigger>(&state_);
    if (!pending)
        return;
    // A trigger without END still runs, so that SQLite reports what is
    // wrong with it instead of the text silently vanishing.
    auto unparsed = std::make_shared<UnparsedStatement>(StatementParseError::error());
    unparsed->setRawSQL(RawSQL(TextSlice(std::move(triggerText_)), pending->trigger->rawSQL().range));
    triggerText_.clear();
    state_ = pending->insideTransaction ? ParseState(InTransaction{}) : ParseState(Normal{});
    append(std::move(unparsed));
}
