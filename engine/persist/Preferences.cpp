#include "engine/persist/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"

namespace engine {

std::map<std::string, Preferences::Value>& Preferences::values() {
  static std::map<std::string, Value> v;
  return v;
}

std::string Preferences::filePath() { return DataFolder::file("prefs.json"); }

void Preferences::load() {
  values().clear();
  auto text = AtomicFile::readText(filePath());
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    Log::error("Persist", "preferences file ", filePath(), " is unreadable; starting from none");
    return;
  }
  for (auto& [k, v] : j.items()) {
    if (v.is_number_integer()) values()[k] = v.get<int>();
    else if (v.is_number()) values()[k] = v.get<float>();
    else if (v.is_string()) values()[k] = v.get<std::string>();
  }
}

void Preferences::save() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values()) std::visit([&](auto& x) { j[k] = x; }, v);
  AtomicFile::write(filePath(), j.dump(1));
}

bool Preferences::hasKey(const std::string& key) { return values().count(key) != 0; }
void Preferences::deleteKey(const std::string& key) { values().erase(key); }
void Preferences::deleteAll() { values().clear(); }

int Preferences::getInt(const std::string& key, int fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  return fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void Preferences::setInt(const std::string& key, int value) { values()[key] = value; }
void Preferences::setFloat(const std::string& key, float value) { values()[key] = value; }
void Preferences::setString(const std::string& key, const std::string& value) { values()[key] = value; }

}  // namespace engine
