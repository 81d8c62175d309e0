/*
 * Times three conversions of level words: to decibels, through the fast logarithm alone, and to
 * text. All three walk the same million pseudo-random words, which the first caller of
 * randomWords() creates, and each initialises the logarithm object before its timed loop.
 */
#include "utility/fastlog.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int WordCount = 1000000;

// Level words of every magnitude, a quarter of them flagged over full scale.
const std::vector<int>& randomWords()
{
    static const std::vector<int> words = [] {
        // The fixed seed makes repeated runs of the program work on the same words.
        std::mt19937 generator(20261212);
        std::uniform_int_distribution<int> magnitude(0, 0x7fffff);
        std::uniform_int_distribution<int> over(0, 3);
        std::vector<int> result(WordCount);
        // Magnitudes fill the low 23 bits and the flag is bit 23, so the OR leaves the magnitude
        // intact: 0x000123 becomes 0x800123 when the draw from 0 to 3 gives 0.
        for (int& word : result)
            word = magnitude(generator) | (over(generator) == 0 ? 0x800000 : 0);
        return result;
    }();
    return words;
}

void prepare()
{
    g_fastLog.init();
}

void BM_numericToDb(benchmark::State& state)
{
    prepare();
    const std::vector<int>& words = randomWords();
    for (auto _ : state) {
        for (int word : words)
            benchmark::DoNotOptimize(numericToDb(word));
    }
    state.SetItemsProcessed(state.iterations() * WordCount);
    // The rate is calls per second and the inversion turns it into seconds per call: 10 iterations
    // in 0.05 s are 10,000,000 calls, shown as 5n.
    state.counters["ns/call"] = benchmark::Counter(double(state.iterations()) * WordCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_qorLog10Int(benchmark::State& state)
{
    prepare();
    const std::vector<int>& words = randomWords();
    for (auto _ : state) {
        // The mask removes the over flag, so 0x800123 goes in as 0x000123.
        for (int word : words)
            benchmark::DoNotOptimize(g_fastLog.qorLog10Int(word & 0x7fffff));
    }
    state.SetItemsProcessed(state.iterations() * WordCount);
    state.counters["ns/call"] = benchmark::Counter(double(state.iterations()) * WordCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_numericToString(benchmark::State& state)
{
    prepare();
    const std::vector<int>& words = randomWords();
    char text[32];
    for (auto _ : state) {
        for (int word : words) {
            numericToString(word, text, 0, -800, 999);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * WordCount);
    state.counters["ns/call"] = benchmark::Counter(double(state.iterations()) * WordCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_numericToDb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qorLog10Int)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_numericToString)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
