/*
 * Strips a matching pair of quotes first; text without such a pair loses a stray quote character
 * at either end instead.
 */
#include "UnquotedIdentifier.h"

namespace {

bool isOpening(QChar c)
{
    return c == u'"' || c == u'`' || c == u'[';
}

bool isClosing(QChar c)
{
    return c == u'"' || c == u'`' || c == u']';
}

QChar closingOf(QChar opening)
{
    return opening == u'[' ? QChar(u']') : opening;
}

} // namespace

QString unquotedIdentifier(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    // The size test keeps a single quote character from counting as both ends of a pair.
    if (text.size() >= 2 && isOpening(first) && text.back() == closingOf(first)) {
        QString inner = text.mid(1, text.size() - 2);
        // SQLite has no way to write "]" inside brackets, so nothing is
        // doubled there.
        if (first != u'[')
            inner.replace(QString(2, first), QString(first));
        return inner;
    }
    QString name = text;
    if (isOpening(name.front()))
        name.remove(0, 1);
    // The name can be empty by now: a lone double quote was removed just above.
    if (!name.isEmpty() && isClosing(name.back()))
        name.chop(1);
    return name;
}
