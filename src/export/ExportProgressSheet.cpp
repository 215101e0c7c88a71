/*
 * Shows a running file export in a window-modal dialog of fixed size and passes the user's wish to
 * stop back to the view model. Progress, message and state changes all lead to refresh, which
 * reads the current values from the model instead of taking them from the signal, so the order of
 * the signals does not affect the final display. Cancelling goes the other way, from the button or
 * from hiding the sheet to the model.
 */
#include "ExportProgressSheet.h"

#include "ExportProgressTitleView.h"
#include "ExportProgressView.h"
#include "ExportTexts.h"
#include "ExportViewModel.h"

#include "widgets/Divider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ExportProgressSheet::ExportProgressSheet(ExportViewModel *viewModel, QWidget *parent)
    : QDialog(parent), m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("export-progress-sheet"));
    setWindowTitle(ExportTexts::exportToFile);
    setWindowModality(Qt::WindowModal);
    setFixedSize(500, 180);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new ExportProgressTitleView(this);
    auto *titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(16, 16, 0, 0);
    titleBox->addWidget(m_title);
    column->addLayout(titleBox);
    column->addWidget(divider(QFrame::HLine, this));
    m_progress = new ExportProgressView(this);
    auto *progressBox = new QVBoxLayout;
    progressBox->setContentsMargins(16, 0, 16, 0);
    progressBox->addWidget(m_progress, 0, Qt::AlignVCenter);
    // The stretch gives the progress area the height left over, which holds the title at the top
    // and the button at the bottom.
    column->addLayout(progressBox, 1);
    column->addWidget(divider(QFrame::HLine, this));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 12);
    buttons->addStretch(1);
    m_cancel = new QPushButton(ExportTexts::cancel, this);
    m_cancel->setObjectName(QStringLiteral("export-sheet-cancel"));
    // Buttons in a QDialog are auto-default, so without this Enter could press Cancel.
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);

    // The click leaves the sheet open, so the message about the cancelled export can still appear
    // in it.
    connect(m_cancel, &QPushButton::clicked, this, &ExportProgressSheet::cancelExport);
    // Escape or the window's close button: the sheet's binding goes false.
    connect(this, &QDialog::rejected, this, [this] { m_viewModel->setShowExportProgress(false); });
    connect(m_viewModel, &ExportViewModel::exportProgressChanged, this, &ExportProgressSheet::refresh);
    connect(m_viewModel, &ExportViewModel::messageChanged, this, &ExportProgressSheet::refresh);
    connect(m_viewModel, &ExportViewModel::viewStateChanged, this, &ExportProgressSheet::refresh);
    // No signal has arrived yet, so the model's present state is read once here.
    refresh();
}

void ExportProgressSheet::setResult(std::int64_t rowCount, std::int64_t resultSetMemorySize)
{
    m_title->setResult(rowCount, resultSetMemorySize);
}

void ExportProgressSheet::cancelExport()
{
    m_viewModel->cancelExport();
}

// Covers a plain hide() as well as Escape and the close button; the rejected signal would miss the
// first.
void ExportProgressSheet::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closing the sheet over a file export that still runs stops it.
    if (m_viewModel->isRunning())
        cancelExport();
}

void ExportProgressSheet::refresh()
{
    m_progress->setState(m_viewModel->exportProgress(), m_viewModel->message());
    // Stays enabled after a click until the worker has answered and the state changes; a second
    // stop request has no further effect.
    m_cancel->setEnabled(m_viewModel->viewState() == ExportViewModel::ViewState::exportingToFile);
}
