// AtomicFile: whole-file reads and crash-safe writes. A write goes to "PATH.tmp", is flushed
// and synced, then renamed over PATH, so a kill at any moment leaves either the old file or
// the new one, never a torn one.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  // Writes bytes to path atomically; false (and a logged error) on failure.
  static bool write(const std::string& path, const void* data, size_t size);
  static bool write(const std::string& path, const std::string& text) { return write(path, text.data(), text.size()); }
  // The first half of write(): the temporary file, written and synced but not renamed.
  // Exposed so tests can simulate a kill between the two steps.
  static bool writeTemporary(const std::string& path, const void* data, size_t size);
  static bool commitTemporary(const std::string& path);
  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
  // Reads a whole file; nullopt when it does not exist or cannot be read.
  static std::optional<std::vector<unsigned char>> read(const std::string& path);
  static std::optional<std::string> readText(const std::string& path);
  static bool exists(const std::string& path);
  // Creates a folder and its parents; true when it exists afterwards.
  static bool makeDirs(const std::string& path);
};

}  // namespace engine
