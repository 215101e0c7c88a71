#pragma once

#include "FactRow.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

// Lines of facts, one under the other: a label with ":" in the headline font
// in a column of fixed minimum width, then the value on one line (see
// FactValueLabel); dividers; block titles. GUI thread.
class FactsFormView : public QWidget
{
    Q_OBJECT

public:
    FactsFormView(int labelWidth, Qt::Alignment rowAlignment, QWidget *parent = nullptr);

    void setRows(const QList<FactRow> &rows);
    [[nodiscard]] const QList<FactRow> &rows() const noexcept { return m_rows; }
    // The shown value of the row with that label, or nothing.
    [[nodiscard]] std::optional<QString> value(const QString &label) const;

    [[nodiscard]] static QFont headlineFont();

private:
    [[nodiscard]] QWidget *makeRow(const FactRow &row) const;

    int m_labelWidth;
    Qt::Alignment m_rowAlignment;
    QList<FactRow> m_rows;
    QVBoxLayout *m_layout;
};
