#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace test_support {

// How a GitHub-flavoured Markdown reader sees `markdown`: the cells of its
// one table, row by row with the header first, each cell the text it shows
// (inline HTML such as <br> kept as written). Nothing when the text is not
// exactly one table. Read by the cmark-gfm program (installed by
// tools/install-deps), the reference implementation of the table syntax.
inline std::optional<QList<QStringList>> gfmTable(const QByteArray &markdown)
{
    QProcess reader;
    reader.start(QStringLiteral("cmark-gfm"), {QStringLiteral("--extension"), QStringLiteral("table"),
                                                QStringLiteral("--to"), QStringLiteral("xml")});
    if (!reader.waitForStarted(10000))
        return std::nullopt;
    reader.write(markdown);
    reader.closeWriteChannel();
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return std::nullopt;

    QXmlStreamReader xml(reader.readAllStandardOutput());
    QList<QStringList> rows;
    int blocks = 0;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const auto name = xml.name();
        if (depth == 2)
            ++blocks;
        if (depth == 2 && name != QLatin1String("table"))
            return std::nullopt;
        if (name == QLatin1String("table_header") || name == QLatin1String("table_row"))
            rows.append(QStringList());
        else if (name == QLatin1String("table_cell") && !rows.isEmpty())
            rows.last().append(QString());
        else if ((name == QLatin1String("text") || name == QLatin1String("code") || name == QLatin1String("html_inline"))
                 && !rows.isEmpty() && !rows.last().isEmpty()) {
            rows.last().last() += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            --depth;
        }
    }
    if (xml.hasError() || blocks != 1)
        return std::nullopt;
    return rows;
}

// The text a Markdown cell shows for `value`: its line breaks as <br>.
inline QString gfmCellText(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    value.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    value.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return value;
}

} // namespace test_support
