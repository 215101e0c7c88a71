/*
 * Moves the row factory pointer and the column list into the view model's members.
 */
#include "BetterTableViewModel.h"

BetterTableViewModel::BetterTableViewModel(std::shared_ptr<BetterTableViewRowFactory> rowFactory,
                                           QList<BetterTableColumn> columns, QObject *parent)
    : QObject(parent), m_columns(std::move(columns)), m_rowFactory(std::move(rowFactory))
{
}
