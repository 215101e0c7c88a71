#include "WorkbenchSession.h"

#include "execution/OperationResultsViewModel.h"
#include "execution/WorkbenchViewModel.h"

WorkbenchSession::WorkbenchSession(QObject *parent)
    : QObject(parent)
    , m_results(new OperationResultsViewModel({}, this))
    , m_viewModel(new WorkbenchViewModel(this))
{
}

WorkbenchSession::~WorkbenchSession()
{
    // The run goes first: its answer may still come for the results.
    delete m_viewModel;
}

void WorkbenchSession::release()
{
    if (--m_holders == 0 && m_retired)
        deleteLater();
}

void WorkbenchSession::retire()
{
    m_retired = true;
    if (m_holders == 0)
        deleteLater();
}
