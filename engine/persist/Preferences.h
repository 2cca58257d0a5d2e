// Preferences: small key-value settings kept in DATA/prefs.json (ints, floats, texts).
// Loaded at start-up, saved atomically by save(); a file that cannot be read starts empty.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  static void load();
  static void save();
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  static int getInt(const std::string& key, int fallback = 0);
  static float getFloat(const std::string& key, float fallback = 0.f);
  static std::string getString(const std::string& key, const std::string& fallback = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static std::string filePath();

 private:
  using Value = std::variant<int, float, std::string>;
  static std::map<std::string, Value>& values();
};

}  // namespace engine
