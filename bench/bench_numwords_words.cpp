// Cost of the number, date and time words the normalizer asks for on every
// number it meets.
#include <benchmark/benchmark.h>

#include "textnorm/datewords.h"
#include "textnorm/numwords.h"

namespace {

// All cases share this body and differ only in the captured string. The result is consumed and
// memory is clobbered on each pass, so the compiler can drop neither the call nor its writes to
// words.
void BM_VisasSkaicius(benchmark::State& state, const char* number) {
  char words[kNumberWordsSize];
  for (auto _ : state) {
    benchmark::DoNotOptimize(VisasSkaicius(number, words, sizeof words, 1, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_VisasSkaicius, short, "5");
BENCHMARK_CAPTURE(BM_VisasSkaicius, twelve_digits, "987654321987");
BENCHMARK_CAPTURE(BM_VisasSkaicius, decimal, "-1234,56");
// 43 digits, to show how the cost grows with the length of the number.
BENCHMARK_CAPTURE(BM_VisasSkaicius, longest_token, "1234567890123456789012345678901234567890123");

void BM_ExpandDate(benchmark::State& state) {
  char words[kDateWordsSize];
  for (auto _ : state) {
    // The same constant date on every pass, so the figure is the cost of one fixed expansion and
    // not an average over dates.
    benchmark::DoNotOptimize(expandDate(2021, 5, 17, 1, words));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExpandDate);

void BM_ExpandTime(benchmark::State& state) {
  char words[kDateWordsSize];
  for (auto _ : state) {
    benchmark::DoNotOptimize(expandTime(12, 30, -1, 0, words));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExpandTime);

}  // namespace

BENCHMARK_MAIN();
