// Analytics: the stand-in for an attribution and analytics SDK. The game's tracking gateway
// hands each event (name plus ordered text parameters) to the sink; the default sink appends
// one JSON object per line to DATA/analytics.jsonl:
//   {"frame":123,"event":"GameFsmInit","params":{}}
// in send order. Each line is written through to the file as it is sent (one append), so a
// run killed at any moment loses none of the lines sent before.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Log.h"

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void send(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void flush() {}
};

// Appends events to a JSON-lines file, one write per line. A file that cannot be opened or
// written is warned about once; the lines are dropped and the game goes on.
class JsonlAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonlAnalyticsSink(std::string path);
  ~JsonlAnalyticsSink() override;
  JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
  JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;
  void send(const std::string& name, const AnalyticsParams& params) override;

 private:
  void append(const std::string& line);
  std::string _path;
  std::string _line;  // the line being written, kept to reuse its room
  int _fd = -1;
  LogOnce _cannotAppend;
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
