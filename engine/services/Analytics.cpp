#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
JsonlAnalyticsSink::~JsonlAnalyticsSink() {
  if (_fd >= 0) ::close(_fd);
}

void JsonlAnalyticsSink::send(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  line["event"] = name;
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (auto& [k, v] : params) p[k] = v;
  line["params"] = std::move(p);
  append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

void JsonlAnalyticsSink::append(const std::string& line) {
  if (_fd < 0) _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const char* p = line.data();
  size_t left = line.size();
  while (_fd >= 0 && left > 0) {
    const ssize_t n = ::write(_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (left > 0) {
    _cannotAppend.warn("Analytics", "cannot append to ", _path, ": ", std::strerror(errno), "; events are not recorded");
  }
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
