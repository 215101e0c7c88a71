#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// A timer ticking every `intervalMs` on the calling thread from its creation
// on; it keeps the longest time between two ticks (or from the start to the
// first), which is how long the thread's event loop was kept from running.
class EventLoopProbe
{
public:
    explicit EventLoopProbe(int intervalMs)
        : m_intervalMs(intervalMs)
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(intervalMs);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_ticks.start();
    }

    // How much later than due the latest tick came, at worst, in ms.
    [[nodiscard]] double longestStallMs() const { return double(m_longest) / 1e6 - m_intervalMs; }

private:
    int m_intervalMs;
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
