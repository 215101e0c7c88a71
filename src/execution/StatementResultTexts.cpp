#include "StatementResultTexts.h"

#include "ResultsTexts.h"

#include "database_service/ExecuteResult.h"
#include "database_service/QueryResult.h"
#include "database_service/StatementResult.h"
#include "project/ResultCode.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace StatementResultTexts {

QString operationMessage(const StatementResult &result)
{
    if (const auto &error = result.error()) {
        if (const SqliteError *sqlite = error->sqliteError())
            return ResultCode::message(*sqlite);
        return error->localizedDescription();
    }
    if (dynamic_cast<const ExecuteResult *>(&result))
        return ResultsTexts::executeSucceeded;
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
    const QStringList lines = sqlText(result).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList trimmed;
    trimmed.reserve(lines.size());
    for (const QString &line : lines)
        trimmed << line.trimmed();
    return firstCharacters(trimmed.join(QLatin1Char(' ')), maximumPreviewCharacters).trimmed();
}

QString firstCharacters(const QString &text, int count)
{
    // Every character takes at least one UTF-16 unit: a text this short
    // needs no boundary search.
    if (text.size() <= count)
        return text;
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++characters == count)
            return text.left(finder.position());
    }
    return text;
}

} // namespace StatementResultTexts
