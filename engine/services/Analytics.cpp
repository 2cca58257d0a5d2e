#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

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

namespace {
// Appends `s` as a JSON string. Only plain ASCII is written here; anything else goes through
// the JSON library (its escapes and its replacement of bad UTF-8).
bool appendAsciiString(std::string& out, std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          out += u;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return true;
}
}  // namespace

void JsonlAnalyticsSink::send(const std::string& name, const AnalyticsParams& params) {
  // Events come in the middle of play (a battle's start and end): the line is built in a kept
  // buffer, the same text the JSON library would write.
  _line.clear();
  if (_line.capacity() < 512) _line.reserve(512);
  _line += "{\"frame\":";
  _line += std::to_string(Time::frameCount());
  _line += ",\"event\":";
  bool plain = appendAsciiString(_line, name);
  _line += ",\"params\":{";
  for (size_t i = 0; plain && i < params.size(); ++i) {
    // A key given twice keeps its last value in the library's object: left to it.
    for (size_t j = 0; j < i; ++j) plain = plain && params[j].first != params[i].first;
    if (i) _line += ',';
    plain = plain && appendAsciiString(_line, params[i].first);
    _line += ':';
    plain = plain && appendAsciiString(_line, params[i].second);
  }
  _line += "}}\n";
  if (plain) {
    append(_line);
    return;
  }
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
