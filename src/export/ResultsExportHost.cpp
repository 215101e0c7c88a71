/*
 * Ties the panel and the progress sheet to one view model. The view model's
 * showExportProgressChanged signal drives the sheet, which is hidden or filled with the result's
 * size and opened.
 */
#include "ResultsExportHost.h"

#include "ExportProgressSheet.h"
#include "ExportViewModel.h"

ResultsExportHost::ResultsExportHost(QWidget *button, ExportActionPanelView::ResultSource result)
    : QObject(button), m_button(button), m_result(std::move(result)), m_viewModel(new ExportViewModel(this))
{
    // Passes m_result, because the parameter was moved from in the initialiser list.
    m_panel = new ExportActionPanelView(m_viewModel, m_result, button);
    connect(m_viewModel, &ExportViewModel::showExportProgressChanged, this, &ResultsExportHost::showOrHideSheet);
}

ExportProgressSheet *ResultsExportHost::sheet() const
{
    return m_sheet;
}

void ResultsExportHost::openPanel()
{
    m_panel->popup(m_button);
}

void ResultsExportHost::showOrHideSheet()
{
    if (!m_viewModel->showExportProgress()) {
        if (m_sheet)
            m_sheet->hide();
        return;
    }
    // The QPointer reads null once a sheet is destroyed, so a new one is made then too.
    if (!m_sheet)
        m_sheet = new ExportProgressSheet(m_viewModel, m_button->window());
    const QueryResultSnapshot result = m_result();
    m_sheet->setResult(std::int64_t(result.rowCount()), result.resultSetMemorySize);
    m_sheet->open();
}
