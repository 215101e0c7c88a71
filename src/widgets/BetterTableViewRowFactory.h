#pragma once

#include <QString>
#include <QVariant>

// What a BetterTable shows: the number of rows and the data of each cell.
// Called on the GUI thread from the table's model, whenever the view needs a
// visible cell, so it answers from state it already holds and never blocks.
class BetterTableViewRowFactory
{
public:
    virtual ~BetterTableViewRowFactory() = default;

    [[nodiscard]] virtual int numberOfRows() const = 0;

    // The data of one cell in Qt's item roles, or an invalid value for
    // nothing. Asked for every column, the row-number column
    // (BetterTable::numberColumnIdentifier) included; when the factory has
    // nothing to show there the table shows the 1-based row number. A row at
    // or beyond numberOfRows() has no data.
    [[nodiscard]] virtual QVariant data(const QString &columnIdentifier, int row, int role) const = 0;
};
