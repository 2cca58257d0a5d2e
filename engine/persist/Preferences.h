// Preferences: small key-value settings kept in DATA/prefs.json (ints, floats, texts).
// Loaded at start-up, saved atomically by save().
//
// A preference file that cannot be used (cut short, empty, garbage, not a JSON object, a
// folder or FIFO in its place, too large) is not a fresh install: load() sets it aside as
// prefs.json.corrupt (earlier copies kept, see AtomicFile::moveAside), logs a warning, starts
// from no values and reports FileState::SetAside, so the caller keeps the saves.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  // What the last load() found.
  enum class FileState { None, Read, SetAside };
  // The largest preference file read (its values are a few keys).
  static constexpr size_t kMaxFileBytes = 1 << 20;

  static void load();
  static FileState fileState();
  // False (logged) when the file could not be written.
  static bool save();
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  // Forgets every value (and what the last load found).
  static void deleteAll();
  static int getInt(const std::string& key, int fallback = 0);
  // Whether the key holds a whole number (an int, or a float without a fraction).
  static bool hasInt(const std::string& key);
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
