// JsonFile: reads packaged JSON (templates, sound recipes, graphs, assets) without letting a
// damaged file hang or crash the game: regular files only (a FIFO is refused at once), at
// most kMaxBytes, and at most kMaxDepth arrays and objects inside one another (the loaders
// walk the tree recursively; a file nested 200000 levels deep would overflow the stack).
// Every problem is a short text meant to follow the file's name in one error line.
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
 public:
  static constexpr int kMaxDepth = 256;
  static constexpr size_t kMaxBytes = 64u << 20;

  // The deepest nesting of arrays and objects in a JSON text (strings skipped), counted up to
  // stopAfter + 1 at most.
  static int nestingDepth(std::string_view text, int stopAfter = kMaxDepth);
  // Parses text; none with `problem` when it is not valid JSON or nests deeper than maxDepth.
  template <typename Json = nlohmann::json>
  static std::optional<Json> parse(std::string_view text, std::string& problem, int maxDepth = kMaxDepth) {
    if (nestingDepth(text, maxDepth) > maxDepth) {
      problem = "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
      return std::nullopt;
    }
    try {
      return Json::parse(text);
    } catch (const std::exception& e) {
      problem = std::string("not valid JSON: ") + e.what();  // the parser's text says where
      return std::nullopt;
    }
  }
  // Reads and parses a file; none with `problem` ("the file does not exist", "it is not a
  // regular file", a parse error, ...).
  template <typename Json = nlohmann::json>
  static std::optional<Json> read(const std::string& path, std::string& problem, int maxDepth = kMaxDepth) {
    auto text = readText(path, problem);
    if (!text) return std::nullopt;
    return parse<Json>(*text, problem, maxDepth);
  }

 private:
  static std::optional<std::string> readText(const std::string& path, std::string& problem);
};

}  // namespace engine
