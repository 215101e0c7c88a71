#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <type_traits>

// The main of a benchmark program whose code needs an application object
// (queued continuations, timers): the benchmarks run on its thread. With a
// widget application (QApplication), widgets draw on the offscreen platform
// unless another is asked for, so no display is needed.
template<typename Application = QCoreApplication>
inline int runQtBenchmarks(int argc, char **argv)
{
    if constexpr (!std::is_same_v<Application, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
