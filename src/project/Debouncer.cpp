/*
 * Each renewal replaces the pending timer, so the action runs only after a full interval without
 * another renewal.
 */
#include "Debouncer.h"

#include <algorithm>
#include <cmath>

Debouncer::Debouncer(double timeIntervalSeconds, QObject *parent)
    : QObject(parent)
    , m_timeInterval(timeIntervalSeconds)
{
}

void Debouncer::renewInterval()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // Seconds become whole milliseconds, so 0.25 gives 250; a negative interval counts as 0.
    timer->setInterval(int(std::lround(std::max(0.0, m_timeInterval) * 1000.0)));
    connect(timer, &QTimer::timeout, this, [this, timer] { timeIntervalDidFinish(timer); });
    m_timer = timer;
    timer->start();
}

void Debouncer::timeIntervalDidFinish(QTimer *timer)
{
    // A timer replaced by a renewal is no longer valid.
    if (timer != m_timer)
        return;
    m_timer = nullptr;
    timer->deleteLater();
    if (!handler)
        return;
    // The handler is emptied before the call, so the action may itself set a new one and renew.
    const auto action = std::move(handler);
    handler = nullptr;
    action();
}
