#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark program whose code needs an application object
// (queued continuations, timers): the benchmarks run on its thread.
inline int runQtBenchmarks(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
