#include "engine/services/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Time.h"

namespace engine {
namespace {
std::unique_ptr<AnalyticsSink>& slot() {
  static std::unique_ptr<AnalyticsSink> s;
  return s;
}
}  // namespace

JsonlAnalyticsSink::JsonlAnalyticsSink(std::string path) : _path(std::move(path)) {}
JsonlAnalyticsSink::~JsonlAnalyticsSink() { flush(); }

void JsonlAnalyticsSink::send(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  line["event"] = name;
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (auto& [k, v] : params) p[k] = v;
  line["params"] = std::move(p);
  _buffer += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  _buffer += '\n';
  if (++_lines >= 64) flush();
}

void JsonlAnalyticsSink::flush() {
  if (_buffer.empty()) return;
  FILE* f = std::fopen(_path.c_str(), "ab");
  if (!f) {
    Log::warn("Analytics", "cannot append to ", _path);
    _buffer.clear();
    return;
  }
  std::fwrite(_buffer.data(), 1, _buffer.size(), f);
  std::fclose(f);
  _buffer.clear();
  _lines = 0;
}

void Analytics::setSink(std::unique_ptr<AnalyticsSink> s) {
  if (slot()) slot()->flush();
  slot() = std::move(s);
}
AnalyticsSink* Analytics::sink() { return slot().get(); }
void Analytics::send(const std::string& name, const AnalyticsParams& params) {
  if (slot()) slot()->send(name, params);
}
void Analytics::flush() {
  if (slot()) slot()->flush();
}

}  // namespace engine
