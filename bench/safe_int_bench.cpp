// Cost of protected numbers: a coin pickup makes one new holder (an addition
// with a fresh offset); a comparison reads two plain values.
#include <benchmark/benchmark.h>

#include "game/foundation/safe_int.h"

namespace {

void BM_SafeIntAdd(benchmark::State& state) {
  SafeInt balance(1000);
  const SafeInt one(1);
  for (auto _ : state) {
    balance = balance + one;
    benchmark::DoNotOptimize(balance);
  }
}
BENCHMARK(BM_SafeIntAdd);

void BM_SafeIntCompare(benchmark::State& state) {
  const SafeInt balance(7000), price(5000);
  for (auto _ : state) benchmark::DoNotOptimize(balance >= price);
}
BENCHMARK(BM_SafeIntCompare);

}  // namespace
