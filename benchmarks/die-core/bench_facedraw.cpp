// The face draw against the standard library's stock die: std::mt19937
// with uniform_int_distribution, each with and without a reseed from the
// clock before every draw (as a single roll does).
//
//     build/benchmarks/bench_facedraw

#include "facedraw.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

void FaceDraw(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(die::DrawFace());
}

void FaceDrawReseedEvery(benchmark::State &state)
{
    for (auto _ : state) {
        die::ReseedFromClock();
        benchmark::DoNotOptimize(die::DrawFace());
    }
}

void StockMt19937(benchmark::State &state)
{
    std::mt19937 engine(std::random_device{}());
    std::uniform_int_distribution<int> face(1, 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(face(engine));
}

void StockMt19937ReseedEvery(benchmark::State &state)
{
    // mt19937 has no cheap way to fold in entropy: a reseed restarts it.
    std::mt19937 engine;
    std::uniform_int_distribution<int> face(1, 6);
    for (auto _ : state) {
        engine.seed(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
        benchmark::DoNotOptimize(face(engine));
    }
}

void ClockRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(die::clockReading());
}

} // namespace

BENCHMARK(FaceDraw);
BENCHMARK(StockMt19937);
BENCHMARK(FaceDrawReseedEvery);
BENCHMARK(StockMt19937ReseedEvery);
BENCHMARK(ClockRead);

int main(int argc, char **argv)
{
    return runWithRatios(argc, argv,
                         {{"FaceDraw", "StockMt19937"},
                          {"FaceDrawReseedEvery", "StockMt19937ReseedEvery"},
                          {"FaceDrawReseedEvery", "ClockRead"}});
}
