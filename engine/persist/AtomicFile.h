// AtomicFile: whole-file reads and crash-safe writes. A write goes to "PATH.tmp", is flushed
// and synced, then renamed over PATH, so a kill at any moment leaves either the old file or
// the new one, never a torn one.
//
// Reads take regular files only: a folder, a FIFO or a device in a file's place is refused at
// once (never waited on), and a file above the caller's size limit is refused before it is
// read into memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  // Writes bytes to path atomically. False on failure: logged as an error, or, when
  // `problem` is given, described there instead (the caller logs it, e.g. once).
  static bool write(const std::string& path, const void* data, size_t size, std::string* problem = nullptr);
  static bool write(const std::string& path, const std::string& text, std::string* problem = nullptr) {
    return write(path, text.data(), text.size(), problem);
  }
  // The first half of write(): the temporary file, written and synced but not renamed.
  // Exposed so tests can simulate a kill between the two steps.
  static bool writeTemporary(const std::string& path, const void* data, size_t size, std::string* problem = nullptr);
  static bool commitTemporary(const std::string& path, std::string* problem = nullptr);
  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }

  static constexpr size_t kNoLimit = static_cast<size_t>(-1);
  // Reads a whole regular file of at most maxBytes; nullopt when it does not exist, is not a
  // regular file, is larger, or cannot be read (`problem` says which when given).
  static std::optional<std::vector<unsigned char>> read(const std::string& path, std::string* problem = nullptr,
                                                        size_t maxBytes = kNoLimit);
  static std::optional<std::string> readText(const std::string& path, std::string* problem = nullptr, size_t maxBytes = kNoLimit);
  // Whether anything (file, folder, FIFO, ...) is at path; a dangling link counts.
  static bool exists(const std::string& path);
  // Creates a folder and its parents; true when it exists afterwards.
  static bool makeDirs(const std::string& path);

  // Moves whatever is at path aside as "PATH.corrupt", keeping earlier copies: the previous
  // "PATH.corrupt" becomes "PATH.corrupt.1", that one ".2", and so on; the oldest beyond
  // keep copies is deleted. Answers the new copy's path, or none (with `problem`) when the
  // rename failed.
  static constexpr int kCorruptCopies = 5;
  static std::optional<std::string> moveAside(const std::string& path, std::string* problem = nullptr, int keep = kCorruptCopies);
  // The name of the n-th copy moveAside keeps: 0 → "PATH.corrupt", n → "PATH.corrupt.n".
  static std::string corruptPath(const std::string& path, int n = 0);
};

}  // namespace engine
