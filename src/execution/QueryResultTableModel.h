#pragma once

#include "database_service/ResultRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

class QueryResult;

// The rows of one query result for a table view: one column per result
// column (by position, so equal names stay apart), the display texts read
// straight from the service's immutable row snapshot, one cell at a time as
// the view asks. Nothing is copied or formatted ahead. GUI thread.
class QueryResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Characters (user-perceived) a cell shows at most.
    static constexpr int maximumCellCharacters = 100;

    explicit QueryResultTableModel(QObject *parent = nullptr);

    // Takes the columns and the row snapshot of `result` (null: none) and
    // resets the model.
    void reload(const QueryResult *result);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

    // Whether (row, column) is a cell of the held rows; negative positions
    // are outside.
    [[nodiscard]] bool containsCell(int row, int column) const;
    // The rows shown; never null.
    [[nodiscard]] const std::shared_ptr<const ResultRows> &rows() const noexcept { return m_rows; }

    // `text` cut after its first `maximumCellCharacters` characters.
    [[nodiscard]] static QString cellText(const QString &text);

private:
    QStringList m_columnNames;
    std::shared_ptr<const ResultRows> m_rows;
};
