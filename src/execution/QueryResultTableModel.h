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
    // Bytes of a text a cell reads at most: room for its characters in any
    // script, combining marks included, however long the value.
    static constexpr int maximumCellBytes = 1024;
    // Drawn in a cell for each line break, so that a value stays on one line.
    static constexpr QChar lineBreakMark = QChar(0x23CE);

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
    // What a cell shows of `field`: from at most `maximumCellBytes` of its
    // bytes, its first characters with every line break (LF, CR, CR LF, VT,
    // FF, U+2028, U+2029) shown as lineBreakMark.
    [[nodiscard]] static QString cellDisplayText(const RowFieldView &field);

private:
    QStringList m_columnNames;
    std::shared_ptr<const ResultRows> m_rows;
};
