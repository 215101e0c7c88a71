#include "MarkdownEscape.h"

void appendMarkdownEscaped(std::string &out, std::string_view utf8)
{
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const bool pipe = c == '|';
        const bool crlf = c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n';
        if (!pipe && !crlf && c != '\n')
            continue;
        out.append(utf8.substr(plainStart, i - plainStart));
        if (pipe) {
            out.append("\\|");
        } else {
            out.append("<br>");
            if (crlf)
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
