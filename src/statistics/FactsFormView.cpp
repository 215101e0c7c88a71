/*
 * Turns a list of rows into a column of widgets. setRows() keeps a copy of the list, throws away
 * the old widgets and builds one new widget per row through makeRow(). Lookups by label read the
 * kept list, not the widgets, so they give the whole value even where the screen shows it cut.
 */
#include "FactsFormView.h"

#include "FactValueLabel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FactsFormView::FactsFormView(int labelWidth, Qt::Alignment rowAlignment, QWidget *parent)
    : QWidget(parent)
    , m_labelWidth(labelWidth)
    , m_rowAlignment(rowAlignment)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("facts-form"));
    m_layout->setContentsMargins(0, 6, 0, 6);
    m_layout->setSpacing(4);
}

QFont FactsFormView::headlineFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

void FactsFormView::setRows(const QList<FactRow> &rows)
{
    // An unchanged list keeps its widgets, which spares a rebuild when the same facts are set
    // again.
    if (rows == m_rows && m_layout->count() > 0)
        return;
    m_rows = rows;
    // takeAt() gives up the item, and deleting an item does not delete its widget, so both go
    // here; a row's label and value go with their parent.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const FactRow &row : m_rows)
        m_layout->addWidget(makeRow(row));
}

std::optional<QString> FactsFormView::value(const QString &label) const
{
    // Titles share the label field, so the kind is checked too; with duplicate labels the first
    // row wins.
    for (const FactRow &row : m_rows)
        if (row.kind == FactRow::Kind::value && row.label == label)
            return row.value;
    return std::nullopt;
}

QWidget *FactsFormView::makeRow(const FactRow &row) const
{
    if (row.kind == FactRow::Kind::divider) {
        auto *line = new QFrame;
        line->setObjectName(QStringLiteral("fact-divider"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    // Only value rows get the colon; a title is returned below as the bare label.
    auto *label = new QLabel(row.kind == FactRow::Kind::title ? row.label : tr("%1:").arg(row.label));
    label->setTextFormat(Qt::PlainText);
    label->setFont(headlineFont());
    label->setMinimumWidth(m_labelWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (row.kind == FactRow::Kind::title) {
        label->setObjectName(QStringLiteral("fact-title"));
        return label;
    }
    label->setObjectName(QStringLiteral("fact-label"));
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("fact-row"));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(label, 0, m_rowAlignment);
    layout->addWidget(new FactValueLabel(row.value, row.help), 1, m_rowAlignment);
    return line;
}
