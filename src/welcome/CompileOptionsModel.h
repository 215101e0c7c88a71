/*
 * Declares the read-only adapter between a list of option strings and an item view.
 */
#pragma once

#include "CompileOptionsRow.h"

#include <QAbstractTableModel>

// The compile-options table: "Option" and "Value", one row per option.
class CompileOptionsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CompileOptionsModel(const QStringList &options, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Filled at construction and not altered by any member afterwards, so the model needs no reset
    // or insert signals.
    QList<CompileOptionsRow> m_rows;
};
