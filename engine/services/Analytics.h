// Analytics: the stand-in for an attribution and analytics SDK. The game's tracking gateway
// hands each event (name plus ordered text parameters) to the sink; the default sink appends
// one JSON object per line to DATA/analytics.jsonl:
//   {"frame":123,"event":"GameFsmInit","params":{}}
// in send order, flushed at quit (and whenever enough lines are buffered).
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void send(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void flush() {}
};

// Appends events to a JSON-lines file.
class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonlAnalyticsSink(std::string path);
  ~JsonlAnalyticsSink() override;
  void send(const std::string& name, const AnalyticsParams& params) override;
  void flush() override;

 private:
  std::string _path;
  std::string _buffer;
  int _lines = 0;
};

class Analytics {
 public:
  // Installs the sink (nullptr: events are dropped).
  static void setSink(std::unique_ptr<AnalyticsSink> sink);
  static AnalyticsSink* sink();
  static void send(const std::string& name, const AnalyticsParams& params);
  static void flush();
};

}  // namespace engine
