#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// What the benchmarks of scrolling tables share: the time since a point, a
// walk to the bottom of a view a page at a time, and the counters of the
// step times.
namespace bench_support {

// Milliseconds from `start` until now.
inline double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct PageWalk
{
    long steps = 0;
    double milliseconds = 0;
};

// Pages `view` down from where it is to the bottom, drawing every page, and
// appends the time of each step (ms) to `stepTimes`.
inline PageWalk pageToTheBottom(QAbstractScrollArea &view, std::vector<double> &stepTimes)
{
    QScrollBar *bar = view.verticalScrollBar();
    PageWalk walk;
    const auto start = std::chrono::steady_clock::now();
    while (bar->value() < bar->maximum()) {
        const auto stepStart = std::chrono::steady_clock::now();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.viewport()->repaint();
        stepTimes.push_back(millisecondsSince(stepStart));
        ++walk.steps;
    }
    walk.milliseconds = millisecondsSince(start);
    return walk;
}

// The counters worst_step_ms, p99_step_ms and median_step_ms of
// `stepTimes`, which this sorts.
inline void setStepCounters(benchmark::State &state, std::vector<double> &stepTimes)
{
    std::sort(stepTimes.begin(), stepTimes.end());
    state.counters["worst_step_ms"] = stepTimes.empty() ? 0.0 : stepTimes.back();
    state.counters["p99_step_ms"] = stepTimes.empty() ? 0.0 : stepTimes[stepTimes.size() * 99 / 100];
    state.counters["median_step_ms"] = stepTimes.empty() ? 0.0 : stepTimes[stepTimes.size() / 2];
}

} // namespace bench_support
