/*
 * Measures JSON nesting with a flat scan, without recursion, so that it can run ahead of the
 * parser, and loads text under the size limit.
 */
#include "engine/persist/JsonFile.h"

#include "engine/persist/AtomicFile.h"

namespace engine {

int JsonFile::nestingDepth(std::string_view text, int stopAfter) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One level too many settles it: with a limit of 256 the scan stops at 257.
      if (deepest > stopAfter) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closing brackets are ignored here so the depth never goes negative; judging validity
      // is left to the parser.
      --depth;
    }
  }
  return deepest;
}

std::optional<std::string> JsonFile::readText(const std::string& path, std::string& problem) {
  return AtomicFile::readText(path, &problem, kMaxBytes);
}

}  // namespace engine
