// Test helpers: an analytics sink that keeps events in memory, and a headless engine.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/services/Analytics.h"

struct RecordedEvent {
  std::string name;
  engine::AnalyticsParams params;
};

class MemoryAnalyticsSink : public engine::AnalyticsSink {
 public:
  explicit MemoryAnalyticsSink(std::vector<RecordedEvent>* out) : _out(out) {}
  void send(const std::string& name, const engine::AnalyticsParams& params) override { _out->push_back({name, params}); }

 private:
  std::vector<RecordedEvent>* _out;
};

// Installs a memory sink for the life of the object and removes it after.
class ScopedAnalytics {
 public:
  ScopedAnalytics() { engine::Analytics::setSink(std::make_unique<MemoryAnalyticsSink>(&events)); }
  ~ScopedAnalytics() { engine::Analytics::setSink(nullptr); }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (auto& e : events) n.push_back(e.name);
    return n;
  }
  std::vector<RecordedEvent> events;
};

// A headless engine with its own world, stepped by hand with frame().
inline std::unique_ptr<engine::Engine> MakeHeadlessEngine() {
  engine::EngineOptions o;
  o.headless = true;
  o.logLevel = engine::LogLevel::Warn;
  return std::make_unique<engine::Engine>(o);
}
