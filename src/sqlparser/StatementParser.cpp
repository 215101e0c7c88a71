#include "StatementParser.h"

#include "GraphemeReader.h"
#include "StatementClassifier.h"
#include "StatementParserLexer.h"
#include "UnparsedStatement.h"

#include <algorithm>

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

const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

const std::string &StatementParser::originalSQL() const noexcept
{
    return originalSQL_ ? *originalSQL_ : emptyText();
}

StatementList StatementParser::parse(std::string sql)
{
    originalSQL_ = std::make_shared<const std::string>(std::move(sql));
    Lexer lexer(*originalSQL_, [this](const CurrentStatement &segment) { return handleStatement(segment); });
    lexer.scan();
    flushPendingTrigger();
    return statements_;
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
    std::shared_ptr<Statement> statement = StatementClassifier::classify(segment.stmt);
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
        statements_.push_back(std::make_shared<UnparsedStatement>(StatementParseError::errorNodes(
            "Parse error near line 1: near " + firstCharacters(segment.stmt, 10))));
        triggerText_.clear();
        state_ = insideTransaction ? ParseState(InTransaction{}) : ParseState(Normal{});
    }

    statement->setRawSQL(std::move(raw));
    applyState(std::move(statement), std::holds_alternative<InTransaction>(state_));
    return true;
}

void StatementParser::applyState(std::shared_ptr<Statement> statement, bool insideTransaction)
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
    else if (insideTransaction
             && (statement->is<EndStatement>() || statement->is<CommitStatement>() || statement->is<RollbackStatement>()))
        state_ = Normal{};
    append(std::move(statement));
}

void StatementParser::append(std::shared_ptr<Statement> statement)
{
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
