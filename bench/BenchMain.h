// The main() of a Google Benchmark program over the suite's engine: Qt's core application (its
// event loop, text codecs and paths) set up, then the benchmarks the command line chooses.
#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace rw::bench {

inline int RunBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace rw::bench
