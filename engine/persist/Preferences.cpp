/*
 * Keeps typed settings in one in-memory map that load() fills from a JSON file and save() writes
 * back. Getters and setters touch only the map, so changes reach the disk at the next save(), and
 * a load() before that drops them. A file that cannot be used is moved aside, and the map then
 * starts empty.
 */
#include "engine/persist/Preferences.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"

namespace engine {

std::map<std::string, Preferences::Value>& Preferences::values() {
  static std::map<std::string, Value> v;
  return v;
}

// Built on each call, so it follows the folder DataFolder::init() chose; load() belongs after
// that.
std::string Preferences::filePath() { return DataFolder::file("prefs.json"); }

namespace {
Preferences::FileState g_fileState = Preferences::FileState::None;
}

Preferences::FileState Preferences::fileState() { return g_fileState; }

void Preferences::load() {
  values().clear();
  g_fileState = FileState::None;
  const std::string path = filePath();
  // No file is a normal start: the state stays None and nothing is logged.
  if (!AtomicFile::exists(path)) return;
  std::string problem;
  auto text = AtomicFile::readText(path, &problem, kMaxFileBytes);
  nlohmann::json j;
  if (text) {
    // The false argument turns exceptions off; bad input yields a discarded value instead.
    j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded())
      problem = text->empty() ? "the file is empty" : "the file is not valid JSON";
    else if (!j.is_object())
      problem = "the file does not hold a JSON object";
  }
  // A discarded value is not an object either, so this one test covers unread, malformed and
  // wrongly shaped files.
  if (!text || !j.is_object()) {
    g_fileState = FileState::SetAside;
    std::string moveProblem;
    if (auto aside = AtomicFile::moveAside(path, &moveProblem))
      Log::warn("Persist", "preferences file ", path, " is unreadable (", problem, "); kept as ", *aside, ", starting from none");
    else
      Log::warn("Persist", "preferences file ", path, " is unreadable (", problem, ") and ", moveProblem, "; starting from none");
    return;
  }
  g_fileState = FileState::Read;
  for (auto& [k, v] : j.items()) {
    // Integers outside the int range fall through to float: 3000000000 is kept as 3e9. Booleans,
    // nulls, arrays and objects are skipped.
    if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
      values()[k] = v.get<int>();
    else if (v.is_number())
      values()[k] = v.get<float>();
    else if (v.is_string())
      values()[k] = v.get<std::string>();
  }
}

bool Preferences::save() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& entry : values()) std::visit([&](auto& x) { j[entry.first] = x; }, entry.second);
  // No problem text is passed, so AtomicFile logs a failure itself and the caller just gets false.
  return AtomicFile::write(filePath(), j.dump(1));
}

bool Preferences::hasKey(const std::string& key) { return values().count(key) != 0; }
void Preferences::deleteKey(const std::string& key) { values().erase(key); }
void Preferences::deleteAll() {
  values().clear();
  // Only memory is cleared; the file keeps its content until save().
  g_fileState = FileState::None;
}

// Floats are cut towards zero, 2.9 to 2 and -2.9 to -2. The 2e9 bound lies inside the int range,
// which keeps the cast defined.
int Preferences::getInt(const std::string& key, int fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  // A float out of the int range (or not a number) has no int value.
  if (auto* f = std::get_if<float>(&it->second); f && std::isfinite(*f) && std::fabs(*f) < 2e9f) return static_cast<int>(*f);
  return fallback;
}

// Stricter than getInt(): a stored 3.0 counts as an int, but 2.5 does not, although getInt() would
// answer 2.
bool Preferences::hasInt(const std::string& key) {
  auto it = values().find(key);
  if (it == values().end()) return false;
  if (std::holds_alternative<int>(it->second)) return true;
  if (auto* f = std::get_if<float>(&it->second)) return std::isfinite(*f) && *f == std::floor(*f) && std::fabs(*f) < 2e9f;
  return false;
}

float Preferences::getFloat(const std::string& key, float fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // Large ints are rounded, as float is exact only up to 16777216: 16777217 comes back as
  // 16777216.
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  // Numbers are not turned into text; a key holding one gives the fallback.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

// Assigning replaces the type as well as the value, so a key holds whichever kind was set last.
void Preferences::setInt(const std::string& key, int value) { values()[key] = value; }
void Preferences::setFloat(const std::string& key, float value) { values()[key] = value; }
void Preferences::setString(const std::string& key, const std::string& value) { values()[key] = value; }

}  // namespace engine
