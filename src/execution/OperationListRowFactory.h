#pragma once

#include "widgets/BetterTableViewRowFactory.h"

#include <QPointer>

class OperationResultsViewModel;

// The rows of the operation list: one per statement result of the latest
// run, in run order, with a status badge, the outcome message and the
// statement on one line. Cells are worked out when the table asks for them,
// only for the rows on screen. GUI thread.
class OperationListRowFactory : public BetterTableViewRowFactory
{
public:
    static inline const QString statusColumn = QStringLiteral("status");
    static inline const QString messageColumn = QStringLiteral("message");
    static inline const QString sqlColumn = QStringLiteral("sql");

    explicit OperationListRowFactory(OperationResultsViewModel *model);

    [[nodiscard]] int numberOfRows() const override;
    // Display texts are cut after 100 characters; the status column has a
    // red (failed) or green badge colour as its decoration.
    [[nodiscard]] QVariant data(const QString &columnIdentifier, int row, int role) const override;

private:
    QPointer<OperationResultsViewModel> m_model;
};
