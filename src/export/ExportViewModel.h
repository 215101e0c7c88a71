#pragma once

#include "ExportAction.h"
#include "ExportOptions.h"

#include "project/Message.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

// Runs the exports of one query result and holds what the export panel and
// the progress sheet show. Each run writes on a worker of the global thread
// pool; its progress and its outcome come back to the GUI thread, tagged
// with the run they belong to, and those of a run that another run has
// replaced are dropped. GUI thread; the worker learns of a cancel through
// its stop token.
class ExportViewModel : public QObject
{
    Q_OBJECT

public:
    enum class ViewState {
        input = 1,           // choosing options
        exporting = 2,       // an export to the clipboard runs
        exportingToFile = 3, // an export to a file runs
        showMessage = 4,     // the last run failed or was cancelled; message says so
        success = 5,         // the last run finished; message says so
    };
    // 1 to 5; nothing for any other number.
    [[nodiscard]] static std::optional<ViewState> viewStateFromRawValue(int rawValue);

    // How long the sheet stays after a file export, and the panel after a
    // success.
    static constexpr std::chrono::milliseconds defaultCloseDelay{2000};
    // The progress bar moves at most this often; the last fraction always
    // arrives.
    static constexpr std::chrono::milliseconds progressInterval{16};

    explicit ExportViewModel(QObject *parent = nullptr);
    ~ExportViewModel() override;

    [[nodiscard]] ViewState viewState() const noexcept { return m_viewState; }
    // Also re-derives showCancelButton, showExportProgress, exportProgress
    // and message from the new state.
    void setViewState(ViewState state);

    [[nodiscard]] bool showExportProgress() const noexcept { return m_showExportProgress; }
    void setShowExportProgress(bool show);
    [[nodiscard]] double exportProgress() const noexcept { return m_exportProgress; }
    [[nodiscard]] const std::optional<Message> &message() const noexcept { return m_message; }
    [[nodiscard]] bool showCancelButton() const noexcept { return m_showCancelButton; }

    [[nodiscard]] bool isCancelled() const noexcept { return m_isCancelled.load(); }
    void setIsCancelled(bool cancelled) noexcept { m_isCancelled.store(cancelled); }

    // The run started last; 0 before the first. Timers that belong to a run
    // compare it with this and do nothing once another run has started.
    [[nodiscard]] std::uint64_t currentRun() const noexcept { return m_currentRun; }
    // Whether the last run's worker is still writing.
    [[nodiscard]] bool isRunning() const noexcept { return m_running; }

    [[nodiscard]] std::chrono::milliseconds closeDelay() const noexcept { return m_closeDelay; }
    void setCloseDelay(std::chrono::milliseconds delay) noexcept { m_closeDelay = delay; }

    // Sets `state` (exporting for the clipboard, exportingToFile for a file)
    // and starts `action` on a worker with the writer `options` describe.
    // Returns at once; leaves isCancelled as it is.
    void startExport(ViewState state, const ExportOptions &options, ExportAction action);
    // isCancelled := false, then the state input.
    void reset();
    // isCancelled := true and the running task told to stop; the run ends
    // through its normal completion.
    void cancelExport();

signals:
    void viewStateChanged();
    void showExportProgressChanged();
    void exportProgressChanged();
    void messageChanged();
    void showCancelButtonChanged();

private:
    void setExportProgress(double progress);
    void setMessage(std::optional<Message> message);
    void setShowCancelButton(bool show);
    void finishRun(std::uint64_t run, std::optional<ExportActionResult> outcome, QString failure);

    ViewState m_viewState = ViewState::input;
    bool m_showExportProgress = false;
    double m_exportProgress = 0.0;
    std::optional<Message> m_message;
    bool m_showCancelButton = false;
    std::atomic_bool m_isCancelled{false};
    std::stop_source m_exportTask{std::nostopstate};
    std::uint64_t m_currentRun = 0;
    bool m_running = false;
    std::chrono::milliseconds m_closeDelay = defaultCloseDelay;
};
