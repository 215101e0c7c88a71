#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs one action once a quiet period has passed without a new request.
// Lives on the thread whose event loop runs its timer (the GUI thread for the
// editor's users). The pending timer dies with the debouncer, so a late
// timeout never reaches a destroyed owner.
class Debouncer : public QObject
{
    Q_OBJECT

public:
    explicit Debouncer(double timeIntervalSeconds, QObject *parent = nullptr);

    [[nodiscard]] double timeInterval() const noexcept { return m_timeInterval; }

    // The action of the next quiet period; cleared once it has run, so the
    // owner sets it again before renewing.
    std::function<void()> handler;

    // Drops the pending timer and starts a new single-shot one.
    void renewInterval();

    // The pending timer, or null when none is scheduled.
    [[nodiscard]] QTimer *timer() const { return m_timer; }

private:
    void timeIntervalDidFinish(QTimer *timer);

    double m_timeInterval;
    QPointer<QTimer> m_timer;
};
