#pragma once

#include <QPointer>
#include <QWidget>

class InspectorBinding;
class OperationResultsViewModel;
class QLabel;

// Holds the place of the inspector column beside a workbench until that
// column is built: it is made with the inspector binding and the results of
// the workbench's runs (the column's "has data") and shows the inspected
// cell's text, if any. At least minimumColumnWidth wide. GUI thread.
class InspectorColumnStandIn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumColumnWidth = 300;

    InspectorColumnStandIn(InspectorBinding &inspector, OperationResultsViewModel *results,
                           QWidget *parent = nullptr);

private:
    void refresh();

    InspectorBinding &m_inspector;
    QPointer<OperationResultsViewModel> m_results;
    QLabel *m_label;
};
