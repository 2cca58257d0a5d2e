/*
 * Each load and existence check works out its path through Root() at the moment of the call, so a
 * change of folder takes effect on the next read and no path is cached here.
 */
#include "game/data/GameResources.h"

#include "engine/app/Engine.h"
#include "engine/persist/AtomicFile.h"

namespace {
// Built on first use, so the override can be set even during static initialisation.
std::optional<std::string>& RootOverride() {
  static std::optional<std::string> root;
  return root;
}
}  // namespace

std::string GameResources::Root() {
  if (RootOverride()) return *RootOverride();
  if (auto* engine = engine::Engine::instance()) return engine->contentDir();
  return HIGHGROUND_CONTENT_DIR;
}

void GameResources::SetRoot(const std::string& folder) {
  // TextFile and AssetFile add their own slash, so "data//" is kept as "data", while a lone "/"
  // stays.
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  RootOverride() = f;
}

void GameResources::ClearRoot() { RootOverride().reset(); }

std::optional<std::string> GameResources::LoadText(const std::string& resourcePath) {
  return engine::AtomicFile::readText(TextFile(resourcePath));
}

std::optional<std::string> GameResources::LoadAssetText(const std::string& resourcePath) {
  return engine::AtomicFile::readText(AssetFile(resourcePath));
}

bool GameResources::TextExists(const std::string& resourcePath) { return engine::AtomicFile::exists(TextFile(resourcePath)); }
bool GameResources::AssetExists(const std::string& resourcePath) { return engine::AtomicFile::exists(AssetFile(resourcePath)); }
