// The wildcard match on the launcher's own checks over a long command line built to make a
// backtracking match slow, against a plain search for the same needles.

#include "core/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 120 KB: "/go:" early, then long runs that nearly hold "now" and "ask" but never do.
const std::string& WorstLine() {
    static const std::string line = [] {
        std::string s = "velmora /map:q2dm1 /go:";
        while (s.size() < 120 * 1024)
            s += "no as na ak n/go:";
        return s;
    }();
    return line;
}

void LikeWorstSubject(benchmark::State& state) {
    const std::string& line = WorstLine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vel::Like(line, "*/go:*now*"));
        benchmark::DoNotOptimize(vel::Like(line, "*/go:*ask*"));
    }
}

bool Follows(const std::string& s, const char* first, const char* then) {
    size_t at = s.find(first);
    return at != std::string::npos && s.find(then, at + 4) != std::string::npos;
}

void LikeWorstBaseline(benchmark::State& state) {
    const std::string& line = WorstLine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Follows(line, "/go:", "now"));
        benchmark::DoNotOptimize(Follows(line, "/go:", "ask"));
    }
}

} // namespace

BENCHMARK(LikeWorstSubject)->Name("like-worst/subject");
BENCHMARK(LikeWorstBaseline)->Name("like-worst/baseline");
