#pragma once

#include <QString>
#include <QStringList>

// The statements completion offers ready-made for one table or view. Every
// name is double-quoted (quoteIdentifier), so a name read from the file never
// runs as SQL of its own. Pure; any thread.
class ReadyMadeStatements
{
public:
    ReadyMadeStatements() = delete;

    // In order: "INSERT INTO <table> (<columns>)\nVALUES(_,...);" with one
    // placeholder per column, "SELECT * FROM <table>;" and
    // "DROP TABLE IF EXISTS <table>;".
    [[nodiscard]] static QStringList forTable(const QString &table, const QStringList &columns);
    // In order: "SELECT * FROM <view>;" and "DROP VIEW IF EXISTS <view>;".
    [[nodiscard]] static QStringList forView(const QString &view);
};
