/*
 * Serves column names and cell texts to a view from a shared row snapshot. reload swaps names and
 * rows together inside a model reset, and data then shortens a single value whenever it is asked
 * for one. containsCell guards that access and is also used by the table before it copies.
 */
#include "QueryResultTableModel.h"

#include "StatementResultTexts.h"

#include "database_service/QueryResult.h"

namespace {

// One shared empty snapshot stands in for missing rows, so m_rows can be dereferenced without a
// null check.
const std::shared_ptr<const ResultRows> &noRows()
{
    static const std::shared_ptr<const ResultRows> empty = std::make_shared<const ResultRows>();
    return empty;
}

} // namespace

QueryResultTableModel::QueryResultTableModel(QObject *parent) : QAbstractTableModel(parent), m_rows(noRows()) {}

void QueryResultTableModel::reload(const QueryResult *result)
{
    beginResetModel();
    m_columnNames = result ? result->columnNames() : QStringList();
    m_rows = result && result->elements() ? result->elements() : noRows();
    endResetModel();
}

int QueryResultTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent gives zero rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows->size());
}

int QueryResultTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columnNames.size());
}

bool QueryResultTableModel::containsCell(int row, int column) const
{
    // Names and rows are checked separately: with three names over rows of two columns, column 2
    // has a header but no cells.
    return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < m_rows->size() &&
           column < m_columnNames.size() && column < m_rows->columnCount();
}

QVariant QueryResultTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !containsCell(index.row(), index.column()))
        return {};
    return cellDisplayText(m_rows->row(static_cast<std::size_t>(index.row())).fieldView(index.column()));
}

QVariant QueryResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columnNames.size() ? QVariant(m_columnNames.at(section)) : QVariant();
    // Row headers count from 1.
    return section + 1;
}

QString QueryResultTableModel::cellText(const QString &text)
{
    return StatementResultTexts::firstCharacters(text, maximumCellCharacters);
}

QString QueryResultTableModel::cellDisplayText(const RowFieldView &field)
{
    // The byte limit bounds the work on huge values before characters are counted.
    QString text = cellText(field.valuePrefix(maximumCellBytes));
    qsizetype out = 0;
    // The text is rewritten in place, which works because out never passes in. For "a", CR, LF,
    // "b" the mark lands at 1 and "b" at 2, and the text is cut to 3.
    for (qsizetype in = 0; in < text.size(); ++in) {
        const char16_t c = text.at(in).unicode();
        switch (c) {
        case u'\r':
            if (in + 1 < text.size() && text.at(in + 1) == QLatin1Char('\n'))
                ++in;
            [[fallthrough]];
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\u2028':
        case u'\u2029':
            text[out++] = lineBreakMark;
            break;
        default:
            text[out++] = QChar(c);
        }
    }
    text.truncate(out);
    return text;
}
