#include "ExportViewModel.h"

#include "ExportError.h"
#include "ExportTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>


namespace {

// Passes fractions on to the GUI thread at most once per interval, and the
// last one (1.0) always. Worker thread.
class ProgressRelay
{
public:
    // `deliver` runs on the GUI thread and checks there that its view model
    // still exists.
    explicit ProgressRelay(std::function<void(double)> deliver) : m_deliver(std::move(deliver)) {}

    void operator()(double fraction)
    {
        const auto now = std::chrono::steady_clock::now();
        if (fraction < 1.0 && m_sentOnce && now - m_lastSent < ExportViewModel::progressInterval)
            return;
        m_sentOnce = true;
        m_lastSent = now;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [deliver = m_deliver, fraction] { deliver(fraction); },
                                  Qt::QueuedConnection);
    }

private:
    std::function<void(double)> m_deliver;
    std::chrono::steady_clock::time_point m_lastSent;
    bool m_sentOnce = false;
};

} // namespace

std::optional<ExportViewModel::ViewState> ExportViewModel::viewStateFromRawValue(int rawValue)
{
    if (rawValue < int(ViewState::input) || rawValue > int(ViewState::success))
        return std::nullopt;
    return ViewState(rawValue);
}

ExportViewModel::ExportViewModel(QObject *parent) : QObject(parent) {}

ExportViewModel::~ExportViewModel()
{
    // A worker still writing has nobody left to tell.
    if (m_exportTask.stop_possible())
        m_exportTask.request_stop();
}

void ExportViewModel::setViewState(ViewState state)
{
    m_viewState = state;
    emit viewStateChanged();
    setShowCancelButton(false);
    switch (state) {
    case ViewState::input:
        setExportProgress(0.0);
        setShowExportProgress(false);
        setMessage(std::nullopt);
        break;
    case ViewState::exporting:
    case ViewState::showMessage:
    case ViewState::success:
        setShowCancelButton(true);
        break;
    case ViewState::exportingToFile:
        setShowExportProgress(true);
        break;
    }
}

void ExportViewModel::setShowExportProgress(bool show)
{
    if (m_showExportProgress == show)
        return;
    m_showExportProgress = show;
    emit showExportProgressChanged();
}

void ExportViewModel::setExportProgress(double progress)
{
    if (m_exportProgress == progress)
        return;
    m_exportProgress = progress;
    emit exportProgressChanged();
}

void ExportViewModel::setMessage(std::optional<Message> message)
{
    if (m_message == message)
        return;
    m_message = std::move(message);
    emit messageChanged();
}

void ExportViewModel::setShowCancelButton(bool show)
{
    if (m_showCancelButton == show)
        return;
    m_showCancelButton = show;
    emit showCancelButtonChanged();
}

void ExportViewModel::reset()
{
    setIsCancelled(false);
    setViewState(ViewState::input);
}

void ExportViewModel::cancelExport()
{
    setIsCancelled(true);
    if (m_exportTask.stop_possible())
        m_exportTask.request_stop();
}

void ExportViewModel::startExport(ViewState state, const ExportOptions &options, ExportAction action)
{
    setViewState(state);
    const std::uint64_t run = ++m_currentRun;
    m_running = true;
    // The earlier run, if any, goes on; its answers are dropped.
    m_exportTask = std::stop_source();
    const std::stop_token stop = m_exportTask.get_token();
    QPointer<ExportViewModel> self(this);
    const auto deliverProgress = [self, run](double fraction) {
        if (self && self->m_currentRun == run && self->m_running)
            self->setExportProgress(fraction);
    };
    QThreadPool::globalInstance()->start([self, run, options, action = std::move(action), stop, deliverProgress] {
        std::optional<ExportActionResult> outcome;
        QString failure;
        try {
            const auto writer = options.makeWriter();
            ProgressRelay relay(deliverProgress);
            outcome = action(*writer, std::ref(relay), ExportTask(stop));
        } catch (const ExportError &error) {
            failure = error.description();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        // Posted to the application object, which outlives every view model:
        // the pointer to this one is only followed on the GUI thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, run, outcome = std::move(outcome), failure] {
                if (self)
                    self->finishRun(run, outcome, failure);
            },
            Qt::QueuedConnection);
    });
}

void ExportViewModel::finishRun(std::uint64_t run, std::optional<ExportActionResult> outcome, QString failure)
{
    if (run != m_currentRun)
        return;
    m_running = false;
    if (!outcome) {
        setMessage(Message(ExportTexts::exportFailed + failure, Message::MessageType::error));
        setViewState(ViewState::showMessage);
        return;
    }
    // A cancel still stops what is left to do here (the clipboard); what the
    // worker finished (a file in place) stays done.
    const bool cancelled = outcome->cancelled || (isCancelled() && outcome->finishOnGuiThread);
    if (outcome->finishOnGuiThread && !cancelled)
        outcome->finishOnGuiThread();
    if (cancelled) {
        // Shown where the progress was, so the user sees the run stopped;
        // the panel's next appearance or the sheet's delayed close clears it.
        setMessage(Message(ExportTexts::exportCancelled));
        setViewState(ViewState::showMessage);
    } else {
        setViewState(ViewState::success);
        setMessage(outcome->message);
    }
    if (outcome->hideProgressLater) {
        QTimer::singleShot(m_closeDelay, Qt::PreciseTimer, this, [this, run] {
            if (m_currentRun == run)
                setShowExportProgress(false);
        });
    }
}
