/*
 * Lays out the lines of the facts form from whatever parts of the input are present. Without
 * settings there are no lines at all; the file's block and the space totals are each left out when
 * their input is absent, while limits and settings follow regardless. The helpers turn sizes,
 * object counts and the header's page size into display values.
 */
#include "DatabaseFacts.h"

#include "StatisticsFormat.h"

QList<FactRow> DatabaseFacts::rows(const Input &input)
{
    QList<FactRow> rows;
    // Settings act as the switch for the whole form: a file record or totals alone produce
    // nothing.
    if (!input.settings)
        return rows;
    const ConnectionSettings &settings = *input.settings;
    rows.append(FactRow::row(QStringLiteral("SQLite3 lib version"), settings.sqliteVersion));
    if (input.file) {
        const DatabaseHeader &header = input.file->header;
        rows.append(FactRow::divider());
        rows.append(FactRow::row(QStringLiteral("Database file size"), fileSize(*input.file)));
        // The header on disk lags behind pages still in the write-ahead log;
        // the connection's count is the one the space figures agree with.
        rows.append(FactRow::row(QStringLiteral("Database page count"),
                                 StatisticsFormat::grouped(settings.pageCount.value_or(header.databasePageCount))));
        // Goes through pageSize() because the raw header field would show 1 for the largest page
        // size.
        rows.append(FactRow::row(QStringLiteral("Page size (bytes/page)"), StatisticsFormat::grouped(pageSize(header))));
        // Printed without digit grouping, unlike the counts above.
        rows.append(FactRow::row(QStringLiteral("Version valid for"), QString::number(header.versionValidFor)));
        rows.append(FactRow::row(QStringLiteral("Last written using"),
                                 QStringLiteral("SQLite version ") + header.sqliteVersionNumberLastWritten.versionText()));
        // Only an application id that has a known name gets a line, together with its own divider,
        // so no empty block is left behind.
        if (const auto format = header.applicationId.applicationIdName()) {
            rows.append(FactRow::divider());
            rows.append(FactRow::row(QStringLiteral("Application file format"), *format));
        }
    }
    rows.append(FactRow::divider());
    rows.append(FactRow::title(QStringLiteral("Limits")));
    rows.append(FactRow::row(QStringLiteral("Max page count"), settings.maxPageCount));
    rows.append(FactRow::divider());
    rows.append(FactRow::title(QStringLiteral("Settings")));
    rows.append(FactRow::row(QStringLiteral("Foreign Keys"), settings.foreignKeys));
    rows.append(FactRow::row(QStringLiteral("Journal mode"), settings.journalMode));
    rows.append(FactRow::row(QStringLiteral("Read only"), settings.readOnly));
    rows.append(FactRow::divider());
    // Both are needed because the last line of this block comes from the schema and the others
    // from the totals. The divider above is added even when this block is absent.
    if (input.global && input.schema) {
        const DBGlobalStats &global = *input.global;
        rows.append(FactRow::row(QStringLiteral("Space used"), StatisticsFormat::byteCount(global.pgSize),
                                 StatisticsFormat::groupedBytes(global.pgSize)));
        rows.append(FactRow::row(QStringLiteral("User payload stored"), StatisticsFormat::byteCount(global.payload),
                                 StatisticsFormat::groupedBytes(global.payload)));
        rows.append(FactRow::row(QStringLiteral("Space unused"), StatisticsFormat::byteCount(global.unused),
                                 StatisticsFormat::groupedBytes(global.unused)));
        rows.append(FactRow::row(QStringLiteral("Tables & indexes"), tablesAndIndexes(*input.schema)));
    }
    return rows;
}

QString DatabaseFacts::fileSize(const DatabaseFile &file)
{
    QString text = StatisticsFormat::byteCount(file.fileSize);
    // An empty or absent log, size 0, adds nothing, so the text is then just the file's own size.
    if (file.walSize > 0)
        text += QStringLiteral(" + ") + StatisticsFormat::byteCount(file.walSize)
                + QStringLiteral(" in the write-ahead log");
    return text;
}

QString DatabaseFacts::tablesAndIndexes(const SchemaInformation &schema)
{
    // A list that is absent counts as 0, so the sum always equals the two numbers in the brackets.
    // One table and two indexes give "3 (table: 1, indexes: 2)"; zero takes the plural, as in
    // "tables: 0".
    const qint64 tables = schema.tables ? schema.tables->size() : 0;
    const qint64 indexes = schema.indexes ? schema.indexes->size() : 0;
    return StatisticsFormat::grouped(tables + indexes) + QStringLiteral(" (")
           + (tables == 1 ? QStringLiteral("table") : QStringLiteral("tables")) + QStringLiteral(": ")
           + StatisticsFormat::grouped(tables) + QStringLiteral(", ")
           + (indexes == 1 ? QStringLiteral("index") : QStringLiteral("indexes")) + QStringLiteral(": ")
           + StatisticsFormat::grouped(indexes) + QStringLiteral(")");
}

qint64 DatabaseFacts::pageSize(const DatabaseHeader &header)
{
    // SQLite keeps the page size in a two-byte field, which cannot hold 65536, so the file format
    // stores 1 for it. Other values are taken as they are: 4096 stays 4096.
    return header.pageSizeInBytes == 1 ? 65536 : qint64(header.pageSizeInBytes);
}
