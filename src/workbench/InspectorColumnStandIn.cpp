/*
 * Shows one centred text chosen from the inspector's state and the run results. Changes to either
 * lead to refresh(), which reads both afresh, so the order in which their signals arrive does not
 * matter.
 */
#include "InspectorColumnStandIn.h"

#include "InspectorBinding.h"
#include "WorkbenchTexts.h"
#include "execution/OperationResultsViewModel.h"

#include <QLabel>
#include <QVBoxLayout>

InspectorColumnStandIn::InspectorColumnStandIn(InspectorBinding &inspector, OperationResultsViewModel *results,
                                               QWidget *parent)
    : QWidget(parent)
    , m_inspector(inspector)
    , m_results(results)
    , m_label(new QLabel)
{
    setObjectName(WorkbenchObjectNames::inspectorColumn);
    setMinimumWidth(minimumColumnWidth);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Cell text that looks like HTML is shown literally instead of being rendered.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    connect(&inspector, &InspectorBinding::valueChanged, this, &InspectorColumnStandIn::refresh);
    if (results)
        connect(results, &OperationResultsViewModel::operationResultChanged, this, &InspectorColumnStandIn::refresh);
    refresh();
}

void InspectorColumnStandIn::refresh()
{
    // An inspected cell wins over both hints. The results are checked for null because they may be
    // absent from the start or destroyed before this widget.
    const InspectorState &state = m_inspector.value();
    if (state.kind() == InspectorState::Kind::cellContent)
        m_label->setText(state.text());
    else
        m_label->setText(m_results && m_results->hasDisplayableResult() ? tr("Select a cell to inspect it")
                                                                         : tr("Inspector"));
}
