// The benchmarks' main: the output pump benchmark starts this program again as the pump.

#include "platform/posix/output_pump.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (std::optional<int> pumped = vel::RunOutputPumpIfAsked(argc, argv)) return *pumped;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
