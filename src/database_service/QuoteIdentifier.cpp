/*
 * Wraps a name in quotes after doubling those inside it, so a"b becomes "a""b" with the double
 * quote.
 */
#include "QuoteIdentifier.h"

QString quoteIdentifier(const QString &quote, const QString &name)
{
    QString escaped = name;
    if (!quote.isEmpty())
        escaped.replace(quote, quote + quote);
    return quote + escaped + quote;
}

std::string quoteIdentifier(std::string_view quote, std::string_view name)
{
    std::string result(quote);
    // An empty quote would match at every position and the loop would not advance.
    if (quote.empty()) {
        result.append(name);
    } else {
        std::size_t start = 0;
        for (std::size_t found = name.find(quote); found != std::string_view::npos;
             found = name.find(quote, start)) {
            result.append(name.substr(start, found - start));
            result.append(quote).append(quote);
            // Resumes behind the match, so matches do not overlap.
            start = found + quote.size();
        }
        result.append(name.substr(start));
    }
    result.append(quote);
    return result;
}
