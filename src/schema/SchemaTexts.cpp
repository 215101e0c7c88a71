#include "SchemaTexts.h"

QString SchemaTexts::title(const QString &table, std::optional<qint64> rowCount)
{
    // The name is appended and not passed to arg(), so a "%1" in a table name stays as it is.
    QString text = tr("Table: ") + table;
    // A count of 0 gives " (0 rows)" and 1 gives " (1 row)"; an absent count adds nothing.
    if (rowCount)
        text += *rowCount == 1 ? tr(" (%1 row)").arg(*rowCount) : tr(" (%1 rows)").arg(*rowCount);
    return text;
}

QString SchemaTexts::failure(const QString &table)
{
    return tr("Unable to retrieve schema information for '") + table + QLatin1Char('\'');
}

QString SchemaTexts::violations(qsizetype count)
{
    return tr("There are ") + QString::number(count) + (count == 1 ? tr(" violation") : tr(" violations"));
}

QString SchemaTexts::violationsToolTip(const QString &table)
{
    return QStringLiteral("Run PRAGMA foreign_key_check('") + table + QStringLiteral("'); for more information");
}

QString SchemaTexts::invalidCheck()
{
    return tr("Table is invalid: foreign key check failed");
}

QString SchemaTexts::invalidCheckToolTip(const QString &table)
{
    return QStringLiteral("PRAGMA foreign_key_check('") + table
        + QStringLiteral("'); returned an error, the foreign key definition is not correct.");
}

QString SchemaTexts::foreignKeyLink(const ColumnInfo::ForeignKey &key)
{
    return key.table + QLatin1Char('[') + key.toColumn + QLatin1Char(']');
}

QString SchemaTexts::onUpdate(const ColumnInfo::ForeignKey &key)
{
    // NO ACTION is what SQLite applies when a foreign key names no action.
    return QStringLiteral("on update: ") + key.onUpdate.value_or(QStringLiteral("NO ACTION"));
}

QString SchemaTexts::onDelete(const ColumnInfo::ForeignKey &key)
{
    return QStringLiteral("on delete: ") + key.onDelete.value_or(QStringLiteral("NO ACTION"));
}

QString SchemaTexts::referencesTitle(const QString &table)
{
    return tr("Referenced columns in ") + table;
}

QString SchemaTexts::indexColumnName(const std::optional<QString> &name)
{
    return name.value_or(QStringLiteral("rowId"));
}
