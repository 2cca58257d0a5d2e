// GameResources: where the game's packaged content lives and how its files are read.
// Content is addressed by resource paths without extension ("Form/DtZombie",
// "GameDataSo/DataTable/LdConfig"); text tables are stored as PATH.txt and authored data
// assets as PATH.json under the content folder. The folder is, in order of preference:
// the one set with SetRoot (tests and tools), the running engine's content folder, or the
// source tree's content/ folder.
#pragma once
#include <optional>
#include <string>

class GameResources {
 public:
  // The content folder in use.
  static std::string Root();
  // Points every loader at another content folder (tests, the content validator).
  static void SetRoot(const std::string& folder);
  // Goes back to the engine's (or the default) content folder.
  static void ClearRoot();

  // File of a text resource (a table) and of an authored data asset.
  static std::string TextFile(const std::string& resourcePath) { return Root() + "/" + resourcePath + ".txt"; }
  static std::string AssetFile(const std::string& resourcePath) { return Root() + "/" + resourcePath + ".json"; }

  // Reads a text resource; nullopt when it does not exist or cannot be read.
  static std::optional<std::string> LoadText(const std::string& resourcePath);
  // Reads the text of an authored data asset; nullopt when it does not exist or cannot be read.
  static std::optional<std::string> LoadAssetText(const std::string& resourcePath);
  static bool TextExists(const std::string& resourcePath);
  static bool AssetExists(const std::string& resourcePath);
};
