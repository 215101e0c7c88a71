#pragma once

#include <QPointer>
#include <QWidget>

class InspectorBinding;
class OperationResultsViewModel;
class QLabel;
class WorkbenchViewModel;

// Holds the place of the results area under a tab's editor until that area
// is built: it is made with what the area will be made with (the results of
// the workbench's runs, the inspector binding and the view model that keeps
// which result tabs are visible) and only tells how many statement results
// the latest run gave. GUI thread.
class ResultsAreaStandIn : public QWidget
{
    Q_OBJECT

public:
    ResultsAreaStandIn(OperationResultsViewModel *results, InspectorBinding &inspector,
                       WorkbenchViewModel *tabVisibility, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    void refresh();

    QPointer<OperationResultsViewModel> m_results;
    QLabel *m_label;
};
