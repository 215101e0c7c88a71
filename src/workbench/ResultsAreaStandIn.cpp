/*
 * Shows one centred label with the count of statement results, filled at construction and again
 * whenever the view model reports a new operation result.
 */
#include "ResultsAreaStandIn.h"

#include "InspectorBinding.h"
#include "execution/OperationResultsViewModel.h"
#include "execution/WorkbenchViewModel.h"

#include <QLabel>
#include <QVBoxLayout>

ResultsAreaStandIn::ResultsAreaStandIn(OperationResultsViewModel *results, InspectorBinding &inspector,
                                       WorkbenchViewModel *tabVisibility, QWidget *parent)
    : QWidget(parent)
    , m_results(results)
    , m_label(new QLabel)
{
    Q_UNUSED(inspector)
    Q_UNUSED(tabVisibility)
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    if (results)
        connect(results, &OperationResultsViewModel::operationResultChanged, this, &ResultsAreaStandIn::refresh);
    // Shows results that were there before the connection was made.
    refresh();
}

QString ResultsAreaStandIn::text() const
{
    return m_label->text();
}

void ResultsAreaStandIn::refresh()
{
    // The guarded pointer turns null when the view model is destroyed, which reads as no results.
    const std::size_t count = m_results ? m_results->operationResult()->results().size() : 0;
    // A count of 3 replaces %n, giving "3 statement result(s)" when untranslated.
    m_label->setText(count == 0 ? tr("No results") : tr("%n statement result(s)", nullptr, int(count)));
}
