#include "MarkdownEscape.h"

void appendMarkdownEscaped(std::string &out, std::string_view utf8)
{
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c != '|' && c != '\\' && c != '\r' && c != '\n')
            continue;
        out.append(utf8.substr(plainStart, i - plainStart));
        if (c == '|') {
            out.append("\\|");
        } else if (c == '\\') {
            // A bare backslash would escape what follows it: before a pipe
            // it would make the pipe text and join two cells.
            out.append("\\\\");
        } else {
            // CommonMark ends a line at CR LF, at LF and at a lone CR alike,
            // and a line end inside a table row ends the row.
            out.append("<br>");
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        }
        plainStart = i + 1;
    }
    out.append(utf8.substr(plainStart));
}

QString markdownEscapeCell(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string escaped;
    appendMarkdownEscaped(escaped, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    return QString::fromUtf8(escaped.data(), qsizetype(escaped.size()));
}
