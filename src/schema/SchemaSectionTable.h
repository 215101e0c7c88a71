#pragma once

#include <QList>
#include <QString>
#include <QTableWidget>

// A read-only table of the schema window: no selection, no sorting, no
// editing, fixed row heights, texts truncated at the tail. Marks are the
// "checkmark.circle" (or another) symbol, shown when set and left out
// otherwise so that the cell keeps its place; the item's Qt::UserRole holds
// the flag. GUI thread.
class SchemaSectionTable : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 26;

    struct Column
    {
        QString title;
        int width;
    };

    explicit SchemaSectionTable(const QList<Column> &columns, QWidget *parent = nullptr);

    void setText(int row, int column, const QString &text, const QString &toolTip = {});
    void setMark(int row, int column, bool on, const QString &symbol = QStringLiteral("checkmark.circle"));
    // Fits the table's height to its rows (at least `minimumRows`, at most a
    // dozen), so that the sections stack without inner scrolling.
    void fitHeightToRows(int minimumRows = 1);
};
