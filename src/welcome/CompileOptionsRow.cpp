/*
 * Splits raw option strings into key and value rows, each with a fresh id.
 */
#include "CompileOptionsRow.h"

QList<CompileOptionsRow> CompileOptionsRow::rows(const QStringList &options)
{
    QList<CompileOptionsRow> rows;
    rows.reserve(options.size());
    for (const QString &option : options) {
        CompileOptionsRow row{QUuid::createUuid(), option, {}};
        if (option.contains(QLatin1Char('='))) {
            const QStringList pieces = option.split(QLatin1Char('='), Qt::SkipEmptyParts);
            // "A=1" gives key "A" and value "1"; "A=" yields one piece and "A=B=C" three, so both
            // keep their whole text as key.
            if (pieces.size() == 2) {
                row.key = pieces[0];
                row.value = pieces[1];
            }
        }
        rows.append(row);
    }
    return rows;
}
