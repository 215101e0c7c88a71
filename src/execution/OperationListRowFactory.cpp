/*
 * Answers a table's requests for cells from the results the model holds at that moment, keeping no
 * copy of its own. The row number is the index into those results, and the column identifier and
 * role together choose what is returned.
 */
#include "OperationListRowFactory.h"

#include "OperationResultsViewModel.h"
#include "QueryResultTableModel.h"
#include "ResultsTexts.h"
#include "StatementResultTexts.h"

#include "project/AppColor.h"
#include "project/TextHelpers.h"
#include "widgets/BetterTable.h"


OperationListRowFactory::OperationListRowFactory(OperationResultsViewModel *model) : m_model(model) {}

int OperationListRowFactory::numberOfRows() const
{
    // A destroyed model counts as no rows, so the range check in data also keeps it from using a
    // null model.
    return m_model ? static_cast<int>(m_model->operationResult()->results().size()) : 0;
}

QVariant OperationListRowFactory::data(const QString &columnIdentifier, int row, int role) const
{
    if (row < 0 || row >= numberOfRows())
        return {};
    const StatementResult &result = *m_model->operationResult()->results().at(static_cast<std::size_t>(row));

    if (columnIdentifier == statusColumn) {
        if (role != Qt::DecorationRole)
            return {};
        // Cancellation is tested first, so a cancelled statement is gray even if it also has an
        // error.
        if (StatementResultTexts::wasCancelled(result))
            return AppColor::systemGray();
        return result.hasError() ? AppColor::systemRed() : AppColor::systemGreen();
    }
    // A message may be longer than its cell, or span lines: the cell shows
    // it on one line, the tooltip whole.
    if (role == Qt::ToolTipRole && columnIdentifier == messageColumn)
        return StatementResultTexts::operationMessage(result);
    if (role != Qt::DisplayRole)
        return {};
    QString text;
    // Lines are joined before cellText cuts the text, so the cut counts characters of the joined
    // line.
    if (columnIdentifier == messageColumn)
        text = joinedOnOneLine(StatementResultTexts::operationMessage(result));
    else if (columnIdentifier == sqlColumn)
        text = StatementResultTexts::sqlPreview(result);
    else if (columnIdentifier == BetterTable::numberColumnIdentifier)
        text = QString::number(row + 1);
    else
        text = ResultsTexts::unknownColumn;
    return QueryResultTableModel::cellText(text);
}
