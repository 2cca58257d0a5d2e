// The event bus against a plain vector of callbacks: a send should cost at most about 1.5
// times the plain loop, and a send to an id nobody listens to about one lookup. Both loops are
// a few instructions around one indirect call, so where a loop lands in the binary moved a
// figure by tens of per cent: this file's loops are aligned alike (bench/CMakeLists.txt).
// Compare them pinned to one core, with repetitions, interleaved:
//   taskset -c 3 build/bench/highground-bench --benchmark_filter='BM_BusSend/|BM_PlainCallbacks'
//     --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/settings/SettingsEvents.h"

namespace {

struct Counter {
  int hits = 0;
  void Hit() { benchmark::DoNotOptimize(++hits); }
};

void BM_BusSend(benchmark::State& state) {
  EventSystemEx::ResetForTests();
  const int n = static_cast<int>(state.range(0));
  std::vector<Counter> receivers(n);
  for (auto& r : receivers) EventSystemEx::Register<EGameEvent::ChangeFps>(EventSystemEx::EventHandler::Of<&Counter::Hit>(&r));
  for (auto _ : state) EventSystemEx::Send<EGameEvent::ChangeFps>();
  state.SetItemsProcessed(state.iterations() * n);
  EventSystemEx::ResetForTests();
}
BENCHMARK(BM_BusSend)->Arg(1)->Arg(8)->Arg(64);

void BM_PlainCallbacks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Counter> receivers(n);
  std::vector<std::function<void()>> callbacks;
  for (auto& r : receivers) callbacks.emplace_back([&r] { r.Hit(); });
  for (auto _ : state)
    for (auto& c : callbacks) c();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainCallbacks)->Arg(1)->Arg(8)->Arg(64);

void BM_BusSendNoHandlers(benchmark::State& state) {
  EventSystemEx::ResetForTests();
  for (auto _ : state) EventSystemEx::Send<EGameEvent::GameLobbyScout>();
}
BENCHMARK(BM_BusSendNoHandlers);

}  // namespace
