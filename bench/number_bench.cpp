// The number writers and readers against the standard library's nearest
// equivalent (std::to_chars / std::from_chars in bases 2, 10 and 16) on the
// same 1024 values or texts per width. After the run a table gives the ratio
// model time / standard time per operation and width; the bar is 1.5.

#include "number/number.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr std::size_t Count = 1024;
constexpr double Bar = 1.5;

struct Text {
    char chars[NumberTextBufferSize];
    const char* end; // the terminating zero, for std::from_chars
};

RawValue RawOf(std::uint64_t pattern)
{
    RawValue raw {};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
    return raw;
}

// One class and the standard type of the same width and signedness, with the
// same values as numbers, as integers and as texts in the three bases.
template <class NumberT, class IntT> struct Width {
    using UnsignedT = std::make_unsigned_t<IntT>;
    // 64 random bits for the quad words, 32 for the rest.
    using Engine = std::conditional_t<sizeof(IntT) == 8, std::mt19937_64, std::mt19937>;

    std::vector<NumberT> numbers;
    std::vector<IntT> values;
    std::vector<Text> binary, decimal, hexadecimal;

    explicit Width(std::uint32_t seed)
    {
        Engine random(seed);
        for (std::size_t i = 0; i < Count; ++i) {
            const std::uint64_t pattern = random();
            const NumberT number(RawOf(pattern));
            numbers.push_back(number);
            values.push_back(static_cast<IntT>(static_cast<UnsignedT>(pattern)));
            binary.push_back(Written(number, NumberBase::Binary));
            decimal.push_back(Written(number, NumberBase::Decimal));
            hexadecimal.push_back(Written(number, NumberBase::Hexadecimal));
        }
    }

    static Text Written(const NumberT& number, NumberBase base)
    {
        Text text {};
        if (base == NumberBase::Binary)
            number.ToBinary(text.chars);
        else if (base == NumberBase::Decimal)
            number.ToDecimal(text.chars);
        else
            number.ToHexadecimal(text.chars);
        text.end = text.chars + std::strlen(text.chars);
        return text;
    }
};

// ---------------------------------------------------------------------------
// The measured loops: one pass over the 1024 values per iteration.

// write(number, buffer) calls one writer directly (the classes are final).
template <class NumberT, class IntT, class WriteFn>
void ModelWrite(benchmark::State& state, const Width<NumberT, IntT>& width, WriteFn write)
{
    char buffer[NumberTextBufferSize];
    for (auto _ : state) {
        for (const NumberT& number : width.numbers) {
            write(number, buffer);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

template <class NumberT, class IntT>
void StdWrite(benchmark::State& state, const Width<NumberT, IntT>& width, int base)
{
    char buffer[NumberTextBufferSize];
    for (auto _ : state) {
        for (const IntT value : width.values) {
            // Bases 2 and 16 show the bit pattern, as the model does.
            const auto [end, ec] = base == 10
                ? std::to_chars(buffer, buffer + sizeof buffer, value)
                : std::to_chars(buffer, buffer + sizeof buffer,
                      static_cast<typename Width<NumberT, IntT>::UnsignedT>(value), base);
            *end = '\0';
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

template <class NumberT, class ReadFn>
void ModelRead(benchmark::State& state, const std::vector<Text>& texts, ReadFn read)
{
    NumberT number;
    for (auto _ : state) {
        for (const Text& text : texts) {
            const bool accepted = read(number, text.chars);
            benchmark::DoNotOptimize(accepted);
        }
    }
    benchmark::DoNotOptimize(number);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

template <class ValueT>
void StdRead(benchmark::State& state, const std::vector<Text>& texts, int base)
{
    for (auto _ : state) {
        for (const Text& text : texts) {
            ValueT value {};
            const auto result = std::from_chars(text.chars, text.end, value, base);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(result.ec);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Count));
}

// ---------------------------------------------------------------------------
// Registration: every operation as a pair "<operation>/<width>/model" and
// "<operation>/<width>/std", run one after the other.

std::vector<std::string> Operations; // "<operation>/<width>", in order

double Minimum(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

template <class ModelFn, class StdFn>
void RegisterPair(const std::string& operation, ModelFn model, StdFn standard)
{
    Operations.push_back(operation);
    benchmark::RegisterBenchmark((operation + "/model").c_str(), model)
        ->ComputeStatistics("min", Minimum);
    benchmark::RegisterBenchmark((operation + "/std").c_str(), standard)
        ->ComputeStatistics("min", Minimum);
}

template <class NumberT, class IntT>
void RegisterWriters(const Width<NumberT, IntT>& w, const std::string& width, bool patterns)
{
    if (patterns) {
        RegisterPair(
            "ToBinary/" + width,
            [&w](benchmark::State& s) {
                ModelWrite(s, w, [](const NumberT& n, char* t) { n.ToBinary(t); });
            },
            [&w](benchmark::State& s) { StdWrite(s, w, 2); });
        RegisterPair(
            "ToHexadecimal/" + width,
            [&w](benchmark::State& s) {
                ModelWrite(s, w, [](const NumberT& n, char* t) { n.ToHexadecimal(t); });
            },
            [&w](benchmark::State& s) { StdWrite(s, w, 16); });
    }
    RegisterPair(
        "ToDecimal/" + width,
        [&w](benchmark::State& s) {
            ModelWrite(s, w, [](const NumberT& n, char* t) { n.ToDecimal(t); });
        },
        [&w](benchmark::State& s) { StdWrite(s, w, 10); });
}

template <class NumberT, class IntT>
void RegisterReaders(const Width<NumberT, IntT>& w, const std::string& width, bool patterns)
{
    using UnsignedT = typename Width<NumberT, IntT>::UnsignedT;
    if (patterns) {
        RegisterPair(
            "FromBinary/" + width,
            [&w](benchmark::State& s) {
                ModelRead<NumberT>(
                    s, w.binary, [](NumberT& n, const char* t) { return n.FromBinary(t); });
            },
            [&w](benchmark::State& s) { StdRead<UnsignedT>(s, w.binary, 2); });
        RegisterPair(
            "FromHexadecimal/" + width,
            [&w](benchmark::State& s) {
                ModelRead<NumberT>(s, w.hexadecimal,
                    [](NumberT& n, const char* t) { return n.FromHexadecimal(t); });
            },
            [&w](benchmark::State& s) { StdRead<UnsignedT>(s, w.hexadecimal, 16); });
    }
    RegisterPair(
        "FromDecimal/" + width,
        [&w](benchmark::State& s) {
            ModelRead<NumberT>(
                s, w.decimal, [](NumberT& n, const char* t) { return n.FromDecimal(t); });
        },
        [&w](benchmark::State& s) { StdRead<IntT>(s, w.decimal, 10); });
}

// ---------------------------------------------------------------------------
// Collects the fastest repetition of every benchmark, and shows only the
// "min" line of each on the console. The ratios use CPU time: on a shared
// machine the wall clock also counts the time other processes held the core.
// The wall-clock ratio is shown beside it.

struct Timing {
    double cpu; // seconds per pass over the 1024 values
    double real;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const auto iterations = static_cast<double>(run.iterations);
                const Timing timing { run.cpu_accumulated_time / iterations,
                    run.real_accumulated_time / iterations };
                auto [it, inserted] = fastest_.try_emplace(run.run_name.function_name, timing);
                if (!inserted) {
                    it->second.cpu = std::min(it->second.cpu, timing.cpu);
                    it->second.real = std::min(it->second.real, timing.real);
                }
            } else if (run.aggregate_name == "min") {
                shown.push_back(run);
            }
        }
        ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
    }

    // The fastest timing of a benchmark, or nothing if it did not run.
    const Timing* Fastest(const std::string& name) const
    {
        const auto it = fastest_.find(name);
        return it == fastest_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Timing> fastest_;
};

} // namespace

int main(int argc, char** argv)
{
    // Three repetitions of at least 0.1 s each unless the command line says
    // otherwise (later flags win).
    std::vector<char*> args { argv[0] };
    char repetitions[] = "--benchmark_repetitions=3";
    char minTime[] = "--benchmark_min_time=0.1";
    args.push_back(repetitions);
    args.push_back(minTime);
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    const Width<SignedByteNumber, std::int8_t> signedByte(1);
    const Width<UnsignedByteNumber, std::uint8_t> unsignedByte(2);
    const Width<SignedWordNumber, std::int16_t> signedWord(3);
    const Width<UnsignedWordNumber, std::uint16_t> unsignedWord(4);
    const Width<DoubleWordNumber, std::int32_t> doubleWord(5);
    const Width<SignedQuadWordNumber, std::int64_t> signedQuadWord(6);
    const Width<UnsignedQuadWordNumber, std::uint64_t> unsignedQuadWord(7);

    // Binary and hexadecimal do not depend on signedness: the unsigned byte,
    // word and quad word stand for their width.
    RegisterWriters(unsignedByte, "UnsignedByte", true);
    RegisterWriters(signedByte, "SignedByte", false);
    RegisterWriters(unsignedWord, "UnsignedWord", true);
    RegisterWriters(signedWord, "SignedWord", false);
    RegisterWriters(doubleWord, "DoubleWord", true);
    RegisterWriters(unsignedQuadWord, "UnsignedQuadWord", true);
    RegisterWriters(signedQuadWord, "SignedQuadWord", false);
    RegisterReaders(unsignedByte, "UnsignedByte", true);
    RegisterReaders(signedByte, "SignedByte", false);
    RegisterReaders(unsignedWord, "UnsignedWord", true);
    RegisterReaders(signedWord, "SignedWord", false);
    RegisterReaders(doubleWord, "DoubleWord", true);
    RegisterReaders(unsignedQuadWord, "UnsignedQuadWord", true);
    RegisterReaders(signedQuadWord, "SignedQuadWord", false);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nratio = model time / std time, CPU time per value, fastest of the repetitions"
                "\n(wall-clock ratio for information)\n");
    std::printf("%-36s %10s %10s %7s %12s\n", "      operation/width", "model ns", "std ns",
        "ratio", "wall ratio");
    bool allWithin = true;
    int compared = 0;
    for (const std::string& operation : Operations) {
        const Timing* model = reporter.Fastest(operation + "/model");
        const Timing* standard = reporter.Fastest(operation + "/std");
        if (model == nullptr || standard == nullptr || standard->cpu <= 0.0)
            continue; // filtered out on the command line
        const double ratio = model->cpu / standard->cpu;
        const double wallRatio = standard->real > 0.0 ? model->real / standard->real : 0.0;
        allWithin = allWithin && ratio <= Bar;
        ++compared;
        std::printf("ratio %-30s %10.2f %10.2f %7.2f %12.2f%s\n", operation.c_str(),
            model->cpu * 1e9 / Count, standard->cpu * 1e9 / Count, ratio, wallRatio,
            ratio <= Bar ? "" : "  ABOVE 1.5");
    }
    if (compared == 0)
        std::printf("no operation ran with both sides; nothing to compare\n");
    else
        std::printf(
            "every ratio <= %.1f: %s (%d operations)\n", Bar, allWithin ? "yes" : "NO", compared);
    return 0;
}
