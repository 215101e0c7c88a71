#pragma once

#include "BetterTableColumn.h"
#include "BetterTableViewRowFactory.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <memory>
#include <optional>

// The columns and the row factory of a BetterTable. The two carried values
// (scrollToIndex, isVisibleOnlyReloadNeeded) are for the table's owners; the
// table itself reloads every row on each update and scrolls nowhere. GUI
// thread.
class BetterTableViewModel : public QObject
{
    Q_OBJECT

public:
    BetterTableViewModel(std::shared_ptr<BetterTableViewRowFactory> rowFactory, QList<BetterTableColumn> columns,
                         QObject *parent = nullptr);

    [[nodiscard]] QUuid id() const { return m_id; }
    [[nodiscard]] const QList<BetterTableColumn> &columns() const { return m_columns; }
    [[nodiscard]] const std::shared_ptr<BetterTableViewRowFactory> &rowFactory() const { return m_rowFactory; }

    [[nodiscard]] std::optional<int> scrollToIndex() const { return m_scrollToIndex; }
    void setScrollToIndex(std::optional<int> index) { m_scrollToIndex = index; }

    [[nodiscard]] bool isVisibleOnlyReloadNeeded() const { return m_isVisibleOnlyReloadNeeded; }
    void setVisibleOnlyReloadNeeded(bool needed) { m_isVisibleOnlyReloadNeeded = needed; }

private:
    QUuid m_id = QUuid::createUuid();
    QList<BetterTableColumn> m_columns;
    std::shared_ptr<BetterTableViewRowFactory> m_rowFactory;
    std::optional<int> m_scrollToIndex;
    bool m_isVisibleOnlyReloadNeeded = false;
};
