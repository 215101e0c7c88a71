#pragma once

#include <QHash>
#include <QIcon>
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

    // The roles of a link cell (see setLink).
    enum Role {
        LinkRole = Qt::UserRole + 10, // the link's text
        LinkTargetRole,               // the table a click opens
        TrailingTextRole,             // plain text at the cell's right end
    };

    struct Column
    {
        QString title;
        int width;
    };

    explicit SchemaSectionTable(const QList<Column> &columns, QWidget *parent = nullptr);

    void setText(int row, int column, const QString &text, const QString &toolTip = {});
    void setMark(int row, int column, bool on, const QString &symbol = QStringLiteral("checkmark.circle"));
    // A cell drawn by SchemaLinkDelegate: the symbol, `link` as a link that
    // opens `target`, then `trailing`. The full text is the tooltip.
    void setLink(int row, int column, const QString &symbol, const QString &link, const QString &target,
                 const QString &trailing = {});
    // Where the link of a link cell is drawn, in viewport coordinates.
    [[nodiscard]] QRect linkRect(int row, int column) const;
    // Fits the table's height to its rows (at least `minimumRows`, at most a
    // dozen), so that the sections stack without inner scrolling.
    void fitHeightToRows(int minimumRows = 1);

    // The symbol's icon, made once per table: every cell of a symbol shares
    // one icon and its rendered pixmaps.
    [[nodiscard]] QIcon symbol(const QString &name);

signals:
    // A link cell's link was clicked.
    void linkActivated(const QString &target);

private:
    QHash<QString, QIcon> m_symbols;
};
