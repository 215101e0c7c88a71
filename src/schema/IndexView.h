#pragma once

#include "IndexInfoRowGenerator.h"

#include <QWidget>

class SchemaSectionTable;

// The "Indexes" section of the schema window: one row per column of each
// index, with the index's name and its unique and partial marks on every
// row of the index. GUI thread.
class IndexView : public QWidget
{
    Q_OBJECT

public:
    enum Column { indexNameColumn, uniqueColumn, partialColumn, columnNameColumn, descendingColumn, keyColumn,
                  collationColumn };

    explicit IndexView(const IndexInfoRowGenerator &rowGenerator, QWidget *parent = nullptr);

    [[nodiscard]] SchemaSectionTable *table() const noexcept { return m_table; }

private:
    SchemaSectionTable *m_table;
};
