// Fuzz target: the template loader (a node tree parsed and instantiated, with no component
// types registered), and the other packaged JSON read at start-up from the same text: an
// authored asset and an animator graph.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "engine/persist/JsonFile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/data/AssetSoMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  // Bad content is reported by throwing (a content error naming the file); it must never
  // crash, hang or run out of memory.
  if (auto tree = engine::JsonFile::parse(text, problem)) {
    try {
      engine::Template tpl(*tree, "Fuzz/Template");
      (void)tpl.instantiate();
    } catch (const std::exception&) {}
  }
  (void)AssetSoMgr::ParseAsset(text, "StageSo", problem);
  (void)AssetSoMgr::ParseAsset(text, "LdConfig", problem);
  try {
    (void)engine::AnimatorGraph::parse(text, "Fuzz/Graph");
  } catch (const std::exception&) {}
  return 0;
}
