// UI, tween and text costs per frame.
// BM_TweenUpdate/N: one tween update of N running tweens on N nodes (moves, scales, value
//   tweens with getters and setters, looping forever so they never end).
// BM_TextLayout: laying out a wrapped paragraph of English and Chinese with colour and size
//   tags, as a screen does when its text changes.
// BM_UiLayoutHitTest/N: the UI's layout pass and a hit test over N images in two canvases.
// Each reports heap allocations per iteration ("allocs"); once warm there should be none.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

void BM_TweenUpdate(benchmark::State& state) {
  engine::Tweens::reset();
  engine::World world;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n), 0.f);
  for (int i = 0; i < n; ++i) {
    engine::Node* node = world.persistentRoot().createChild("n");
    switch (i % 3) {
      case 0: engine::Tweens::moveLocal(*node, engine::Vec3(1.f, 2.f, 3.f), 1.f).setLoops(-1, engine::LoopType::Yoyo); break;
      case 1: engine::Tweens::scale(*node, 1.5f, 0.5f).setEase(engine::Ease::OutBack).setLoops(-1).setUnscaled(); break;
      default: {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::floatTo(
            v, node, [v] { return *v; }, [v](float x) { *v = x; }, 60.f, 2.f)
            .setLoops(-1, engine::LoopType::Yoyo);
      }
    }
  }
  engine::Tweens::update(0.f, 0.f);  // start them all
  const uint64_t before = allocationCount();
  for (auto _ : state) engine::Tweens::update(1.f / 60.f, 1.f / 60.f);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / state.iterations());
  engine::Tweens::reset();
}
BENCHMARK(BM_TweenUpdate)->Arg(1000);

void BM_TextLayout(benchmark::State& state) {
  engine::TextLayout layout;
  engine::TextSettings s;
  s.fontSize = 26.f;
  s.scale = 1280.f / 768.f;
  const engine::Rect rect{engine::Vec2(-200.f, -150.f), engine::Vec2(400.f, 300.f)};
  const char* text =
      "Kill <color=#E3CB73>12</color> more zombies to open the <size=32>bestiary</size>. "
      "\u53d1\u73b0\u8b66\u62a5\u5668 \u53d1\u73b0\u7206\u70b8\u7269 \u53d1\u73b0\u5b89\u5168\u636e\u70b9. "
      "Refugees run for the exits; alarms draw the dead. Loading\u2026\u2026";
  layout.layout(text, s, rect);  // warm the glyph caches
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    layout.layout(text, s, rect);
    benchmark::DoNotOptimize(layout.glyphs().data());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / state.iterations());
}
BENCHMARK(BM_TextLayout);

void BM_UiLayoutHitTest(benchmark::State& state) {
  engine::UiSystem::reset();
  engine::UiSystem::setScreenSize(engine::Vec2(1280.f, 720.f));
  engine::World world;
  const int n = static_cast<int>(state.range(0));
  for (int c = 0; c < 2; ++c) {
    engine::Node* cn = world.persistentRoot().createChild("canvas");
    cn->addComponent<engine::RectTransform>();
    cn->addComponent<engine::Canvas>()->setSortingOrder(c);
    for (int i = 0; i < n / 2; ++i) {
      engine::Node* e = cn->createChild("e");
      auto* r = e->addComponent<engine::RectTransform>();
      r->setSizeDelta(engine::Vec2(40.f));
      e->setLocalPosition(engine::Vec3(static_cast<float>((i * 37) % 700 - 350), static_cast<float>((i * 53) % 400 - 200), 0.f));
      e->addComponent<engine::Image>();
    }
  }
  engine::UiSystem::layout();
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    engine::UiSystem::layout();
    benchmark::DoNotOptimize(engine::UiSystem::raycast(engine::Vec2(640.f, 360.f)));
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / state.iterations());
  engine::UiSystem::reset();
}
BENCHMARK(BM_UiLayoutHitTest)->Arg(300);

}  // namespace
