/*
 * Derives display strings from a statement result, without keeping state. operationMessage() takes
 * the first case that fits, in the order cancelled, error, execute, query. sqlPreview() chains the
 * other helpers: sqlText() decodes the statement, its lines are joined, and firstCharacters() cuts
 * the outcome.
 */
#include "StatementResultTexts.h"

#include "ResultsTexts.h"

#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "database_service/StatementResult.h"
#include "sqlparser/StatementKind.h"
#include "project/ResultCode.h"
#include "project/TextHelpers.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace StatementResultTexts {

namespace {

bool changesRows(const StatementResult &result)
{
    // A result without a parsed statement counts as one that changes no rows.
    if (!result.statement())
        return false;
    switch (result.statement()->kind()) {
    case StatementKind::Insert:
    case StatementKind::Update:
    case StatementKind::UpdateLimited:
    case StatementKind::Delete:
    case StatementKind::DeleteLimited:
        return true;
    default:
        return false;
    }
}

} // namespace

bool wasCancelled(const StatementResult &result)
{
    if (const auto *query = dynamic_cast<const QueryResult *>(&result); query && query->wasCancelled())
        return true;
    const auto &error = result.error();
    const SqliteError *sqlite = error ? error->sqliteError() : nullptr;
    // SQLite keeps the primary result code in the low byte, so an extended code matches too: 265 &
    // 0xff is 9, the value of SQLITE_INTERRUPT.
    return sqlite && (sqlite->code() & 0xff) == int(ResultCode::Code::INTERRUPT);
}

QString operationMessage(const StatementResult &result)
{
    // Asked first because an interrupted statement also carries an error, which would otherwise
    // supply the message.
    if (wasCancelled(result))
        return ResultsTexts::statementCancelled;
    if (const auto &error = result.error()) {
        if (const SqliteError *sqlite = error->sqliteError())
            return ResultCode::message(*sqlite);
        return error->localizedDescription();
    }
    if (const auto *execute = dynamic_cast<const ExecuteResult *>(&result)) {
        // A DELETE that matched nothing still reports its count of 0, while a CREATE TABLE with 0
        // changed rows gets the plain success text.
        if (execute->rowsChanged() > 0 || changesRows(result))
            return ResultsTexts::executeChanged(execute->rowsChanged());
        return ResultsTexts::executeSucceeded;
    }
    if (const auto *query = dynamic_cast<const QueryResult *>(&result))
        return ResultsTexts::queryReturned(query->rowCount());
    return {};
}

QString sqlText(const StatementResult &result)
{
    const auto &raw = result.rawSQLStatement();
    if (!raw)
        return {};
    const std::string_view text = raw->text.view();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString sqlPreview(const StatementResult &result)
{
    // Joining before cutting spends the limit on the shortened text; the final trim removes a
    // blank left at the cut.
    return firstCharacters(joinedOnOneLine(sqlText(result)), maximumPreviewCharacters).trimmed();
}

QString firstCharacters(const QString &text, int count)
{
    // Every character takes at least one UTF-16 unit: a text this short
    // needs no boundary search.
    if (text.size() <= count)
        return text;
    if (count <= 0)
        return {};
    // The boundary finder analyses all it is given, so it first gets a
    // window a few times the count; only a text whose characters are longer
    // than that (heavy combining marks) is searched whole.
    const qsizetype window = qsizetype(count) * 8;
    // For a count of 400 the first window is 3200 units. A text no longer than that makes both
    // sizes equal and is searched once.
    for (const qsizetype size : {std::min(window, text.size()), text.size()}) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), size);
        int characters = 0;
        // A boundary at the very end of the window is not counted, since the window may have split
        // a character there.
        while (finder.toNextBoundary() >= 0 && finder.position() < size) {
            if (++characters == count)
                return text.left(finder.position());
        }
        if (size == text.size())
            break;
    }
    // Reached when the text has no more than `count` characters, so nothing is cut.
    return text;
}

} // namespace StatementResultTexts
