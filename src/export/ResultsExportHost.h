#pragma once

#include "ExportActionPanelView.h"

#include <QObject>
#include <QPointer>

class ExportProgressSheet;
class ExportViewModel;

// The export behind one results toolbar's "Export Results…" button: one
// export view model for the toolbar's lifetime, the export panel popping up
// below the button, and the progress sheet over the window while the view
// model asks for it. GUI thread.
class ResultsExportHost : public QObject
{
    Q_OBJECT

public:
    // `button` anchors the panel and owns the host; `result` gives the
    // toolbar's result when asked.
    ResultsExportHost(QWidget *button, ExportActionPanelView::ResultSource result);

    void openPanel();

    [[nodiscard]] ExportViewModel *viewModel() const noexcept { return m_viewModel; }
    [[nodiscard]] ExportActionPanelView *panel() const noexcept { return m_panel; }
    // Made when first needed.
    [[nodiscard]] ExportProgressSheet *sheet() const;

private:
    void showOrHideSheet();

    QWidget *m_button;
    ExportActionPanelView::ResultSource m_result;
    ExportViewModel *m_viewModel;
    ExportActionPanelView *m_panel;
    QPointer<ExportProgressSheet> m_sheet;
};
