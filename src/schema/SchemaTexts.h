#pragma once

#include "database_service/ColumnInfo.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <optional>

// The texts of the schema window that depend on its data.
class SchemaTexts
{
    Q_DECLARE_TR_FUNCTIONS(SchemaTexts)

public:
    // "Table: t (2 rows)"; without a count "Table: t".
    [[nodiscard]] static QString title(const QString &table, std::optional<qint64> rowCount);
    // "Unable to retrieve schema information for 't'"; the error is shown
    // beneath it.
    [[nodiscard]] static QString failure(const QString &table);
    // "There are 2 violations"; the verb stays plural.
    [[nodiscard]] static QString violations(qsizetype count);
    [[nodiscard]] static QString violationsToolTip(const QString &table);
    [[nodiscard]] static QString invalidCheck();
    [[nodiscard]] static QString invalidCheckToolTip(const QString &table);
    // "orders[id]"
    [[nodiscard]] static QString foreignKeyLink(const ColumnInfo::ForeignKey &key);
    [[nodiscard]] static QString onUpdate(const ColumnInfo::ForeignKey &key);
    [[nodiscard]] static QString onDelete(const ColumnInfo::ForeignKey &key);
    [[nodiscard]] static QString referencesTitle(const QString &table);
    // The indexed column's name, "rowId" for the row id or an expression.
    [[nodiscard]] static QString indexColumnName(const std::optional<QString> &name);
};
