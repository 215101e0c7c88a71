/*
 * Lists statement results in a table and turns clicks and menu actions on its rows into a signal
 * or clipboard text. The constructor builds the table from a table model and a set of callbacks,
 * and each operationResultChanged signal replaces both. The callbacks lead back to selectResult,
 * copyMessage and copySql, which look the row up again in the results held at that moment.
 */
#include "OperationListView.h"

#include "OperationListRowFactory.h"
#include "OperationResultsViewModel.h"
#include "ResultsTexts.h"
#include "StatementResultTexts.h"

#include "project/TextHelpers.h"
#include "widgets/BadgeTableCell.h"
#include "widgets/BetterTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int statusWidth = 40;
constexpr int messageWidth = 250;

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

OperationListView::OperationListView(OperationResultsViewModel *model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("operation-list"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // makeTableModel reads m_model, which the initialiser list has already set by now.
    m_table = new BetterTable(makeTableModel(), true, tableCallbacks(), this);
    m_table->setObjectName(QStringLiteral("operation-list-table"));
    layout->addWidget(m_table);
    // The column is looked up by its identifier, so the badge delegate follows the status column
    // if the column order changes.
    m_table->setItemDelegateForColumn(m_table->columnIndex(OperationListRowFactory::statusColumn),
                                      BadgeTableCell::make(m_table));

    if (m_model)
        connect(m_model, &OperationResultsViewModel::operationResultChanged, this, &OperationListView::rebuild);
}

std::shared_ptr<BetterTableViewModel> OperationListView::makeTableModel()
{
    // Each call makes a new row factory over the same results holder. The statement column gets no
    // width of its own, unlike the two before it.
    return std::make_shared<BetterTableViewModel>(
        std::make_shared<OperationListRowFactory>(m_model),
        QList<BetterTableColumn>{
            {OperationListRowFactory::statusColumn, ResultsTexts::statusColumn, statusWidth},
            {OperationListRowFactory::messageColumn, ResultsTexts::messageColumn, messageWidth},
            {OperationListRowFactory::sqlColumn, ResultsTexts::sqlColumn, std::nullopt},
        });
}

void OperationListView::rebuild()
{
    // A new run: a new table model, the same columns and callbacks.
    m_table->updateTable(makeTableModel(), tableCallbacks());
}

BetterTableCallbacks OperationListView::tableCallbacks()
{
    BetterTableCallbacks callbacks;
    // Both lambdas hold a plain pointer to this view. The table that receives them is a child of
    // the view.
    callbacks.onDoubleClickRow = [this](int row) { selectResult(row); };
    callbacks.tableMenuFactory = [this](BetterTable *table) { return tableMenu(table); };
    return callbacks;
}

QMenu *OperationListView::tableMenu(BetterTable *table)
{
    // The menu belongs to the table and is the context of both connections, so they end when the
    // menu is destroyed.
    auto *menu = new QMenu(table);
    const QPointer<BetterTable> weakTable(table);
    const QPointer<OperationListView> self(this);
    QAction *message = menu->addAction(ResultsTexts::copyMessage);
    // The row is read when the action fires, not when the menu is made. The guarded pointers turn
    // the action into a no-op if the table or the view has gone by then.
    connect(message, &QAction::triggered, menu, [weakTable, self] {
        if (weakTable && self)
            self->copyMessage(weakTable->clickedRow());
    });
    QAction *sql = menu->addAction(ResultsTexts::copySql);
    connect(sql, &QAction::triggered, menu, [weakTable, self] {
        if (weakTable && self)
            self->copySql(weakTable->clickedRow());
    });
    return menu;
}

void OperationListView::selectResult(int row)
{
    if (!m_model)
        return;
    const auto &results = m_model->operationResult()->results();
    // A new run may have fewer rows than the one that was clicked, so the row is checked against
    // the current results. Negative rows are ruled out before the cast to an unsigned type.
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return;
    // The result's identifier is sent rather than its row, so the receiver need not know the order
    // of this list.
    emit selectedTabRequested(results.at(static_cast<std::size_t>(row))->id());
}

void OperationListView::copyMessage(int row) const
{
    if (!m_model)
        return;
    const auto &results = m_model->operationResult()->results();
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return;
    // The message is taken from the result and not from the cell, whose text is joined on one line
    // and cut.
    putOnClipboard(StatementResultTexts::operationMessage(*results.at(static_cast<std::size_t>(row))));
}

void OperationListView::copySql(int row) const
{
    if (!m_model)
        return;
    const auto &results = m_model->operationResult()->results();
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return;
    // This starts from sqlText, while the cell shows sqlPreview.
    putOnClipboard(statementWithOneSemicolon(StatementResultTexts::sqlText(*results.at(static_cast<std::size_t>(row)))));
}
