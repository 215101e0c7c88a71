#pragma once

#include <QDialog>

#include <cstdint>

class ExportProgressTitleView;
class ExportProgressView;
class ExportViewModel;
class QPushButton;

// The sheet over the window while a file export runs: what is exported, the
// progress or outcome, and "Cancel" (usable while the file is written). Its
// closing, for whatever reason, cancels an export that still runs; closing
// it by Escape also clears the view model's showExportProgress. GUI thread.
class ExportProgressSheet : public QDialog
{
    Q_OBJECT

public:
    // `viewModel` must outlive the sheet.
    ExportProgressSheet(ExportViewModel *viewModel, QWidget *parent = nullptr);

    void setResult(std::int64_t rowCount, std::int64_t resultSetMemorySize);
    void cancelExport();

    [[nodiscard]] QPushButton *cancelButton() const noexcept { return m_cancel; }
    [[nodiscard]] ExportProgressView *progressView() const noexcept { return m_progress; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    ExportViewModel *m_viewModel;
    ExportProgressTitleView *m_title;
    ExportProgressView *m_progress;
    QPushButton *m_cancel;
};
