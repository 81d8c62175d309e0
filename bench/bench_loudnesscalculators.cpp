#include "dsp/ebuloudnesscalculator.h"
#include "dsp/lracalculator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Ten frames per second of blocks for a day, and a day of frames at 60 per second.
constexpr long long BlocksPerDay = 24LL * 3600 * 10;
constexpr long long FramesPerDay = 24LL * 3600 * 60;

EbuLoudnessCalculatorParameters standardGates()
{
    EbuLoudnessCalculatorParameters parameters;
    parameters.overlap = 1;
    return parameters;
}

// Block words of a programme wandering between about -45 and -5 dB.
const std::vector<int>& programmeWords()
{
    static const std::vector<int> words = [] {
        std::vector<int> result;
        for (int i = 0; i < 4096; ++i) {
            const double db = -25.0 + 20.0 * std::sin(i * 0.013) * std::cos(i * 0.0031);
            result.push_back(int(8388607.0 * std::pow(10.0, db / 20.0)));
        }
        return result;
    }();
    return words;
}

// Short-term values of the same kind of programme, in LUFS.
const std::vector<float>& programmeShortTerm()
{
    static const std::vector<float> values = [] {
        std::vector<float> result;
        for (int i = 0; i < 4096; ++i)
            result.push_back(float(-25.0 + 15.0 * std::sin(i * 0.007)));
        return result;
    }();
    return values;
}

void fill(EbuLoudnessCalculator& calculator)
{
    for (int word : programmeWords())
        calculator.update(word);
    calculator.updateSumFull();
}

void reportMemory(benchmark::State& state, double bytes)
{
    state.counters["fixed_bytes"] = benchmark::Counter(bytes);
}

double integratedBytes()
{
    // Counts, centres, powers and energies of every bin.
    return double(sizeof(EbuLoudnessCalculator))
           + EbuLoudnessCalculator::BinCount * double(sizeof(int) + 3 * sizeof(float));
}

double rangeBytes()
{
    // Counts, centres and centres in hundredths of every bin.
    return double(sizeof(LraCalculator)) + LraCalculator::BinCount * double(sizeof(int) + sizeof(float) + sizeof(int));
}

void BM_integratedUpdate(benchmark::State& state)
{
    EbuLoudnessCalculator calculator(nullptr, standardGates());
    const std::vector<int>& words = programmeWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.update(words[i]));
        i = (i + 1) % words.size();
    }
    reportMemory(state, integratedBytes());
    state.SetLabel("ns per block");
}
BENCHMARK(BM_integratedUpdate);

// One summing step of 200 bins (0) or two whole passes (1); the block counted before
// each keeps a pass due.
void BM_integratedSum(benchmark::State& state)
{
    EbuLoudnessCalculator calculator(nullptr, standardGates());
    fill(calculator);
    const bool full = state.range(0) != 0;
    for (auto _ : state) {
        calculator.add(1500);
        if (full)
            calculator.updateSumFull();
        else
            calculator.updateSum();
    }
    state.SetLabel(full ? "ns per add and two passes" : "ns per add and step");
}
BENCHMARK(BM_integratedSum)->Arg(0)->Arg(1);

// A day of blocks, each followed by one summing step, then the settled result.
void BM_integratedDay(benchmark::State& state)
{
    const std::vector<int>& words = programmeWords();
    for (auto _ : state) {
        EbuLoudnessCalculator calculator(nullptr, standardGates());
        for (long long block = 0; block < BlocksPerDay; ++block) {
            calculator.update(words[size_t(block) % words.size()]);
            calculator.updateSum();
        }
        calculator.updateSumFull();
        benchmark::DoNotOptimize(calculator.getIntegrated());
        state.counters["integrated_lufs"] = calculator.getIntegrated();
    }
    state.SetLabel("864,000 blocks");
}
BENCHMARK(BM_integratedDay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_rangeUpdate(benchmark::State& state)
{
    LraCalculator calculator(-20.0f);
    const std::vector<float>& values = programmeShortTerm();
    for (float value : values)
        calculator.update(value);
    size_t i = 0;
    for (auto _ : state) {
        calculator.update(values[i]);
        i = (i + 1) % values.size();
    }
    benchmark::DoNotOptimize(calculator.getDb());
    reportMemory(state, rangeBytes());
    state.SetLabel("ns per short-term value");
}
BENCHMARK(BM_rangeUpdate);

// A day at 60 values per second of -10 LUFS: far more entries than a 64-bit integer
// energy sum holds.
void BM_rangeDay(benchmark::State& state)
{
    for (auto _ : state) {
        LraCalculator calculator(-20.0f);
        for (long long frame = 0; frame < FramesPerDay; ++frame)
            calculator.update(-10.0f);
        // Half a minute just below the relative gate must stay out of the range.
        for (int frame = 0; frame < 1800; ++frame)
            calculator.update(-31.0f);
        if (calculator.getDb() != 0.0f)
            state.SkipWithError("the relative gate moved");
        state.counters["range_lu"] = calculator.getDb();
    }
    state.SetLabel("5,184,000 values");
}
BENCHMARK(BM_rangeDay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
