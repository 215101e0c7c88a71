#pragma once

#include <QMenu>

#include <functional>

class BetterTable;

// What a BetterTable asks its owner. Every member may be left empty: no
// selection or double-click action, every row emphasized, no context menu.
struct BetterTableCallbacks
{
    // The user selected this row.
    std::function<void(int row)> onSelectRow;
    // A double click on this row, or -1 below the last row.
    std::function<void(int row)> onDoubleClickRow;
    // Whether a row is drawn in the normal text colour (true) or dimmed.
    std::function<bool(int row)> isEmphasizedRow;
    // Makes the table's context menu; the table takes the menu it returns
    // (null for none) and asks again on every update.
    std::function<QMenu *(BetterTable *table)> tableMenuFactory;
};
