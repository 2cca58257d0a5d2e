/*
 * Builds every JSON template under Prefabs and collects one line for each that throws. Component
 * types are registered first, because a template that names an unregistered type would be reported
 * as faulty. The paths are gathered and sorted before anything is built, and a failure is caught
 * per template, so one bad file does not hide the faults of the next.
 */
#include "game/app/TemplateCheck.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/app/ContentError.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameComponentTypes.h"

std::vector<std::string> TemplateCheck::BuildAll(const std::string& contentFolder) {
  namespace fs = std::filesystem;
  // Every type a template can name, as at start-up.
  engine::PhysicsModule::registerComponents();
  engine::NavModule::registerComponents();
  engine::UiSystem::registerComponentTypes();
  RegisterGameComponentTypes();

  std::vector<std::string> paths;
  const fs::path root = fs::path(contentFolder) / "Prefabs";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") {
      std::string rel = fs::relative(it->path(), contentFolder).generic_string();
      // The five characters cut are ".json": "Prefabs/ui/page.json" becomes "Prefabs/ui/page".
      paths.push_back(rel.substr(0, rel.size() - 5));  // the resource path, without ".json"
    }
  // Directory iteration has no defined order; sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());

  const std::string before = engine::Template::contentDir();
  engine::Template::setContentDir(contentFolder);
  std::vector<std::string> faults;
  for (const std::string& path : paths) {
    try {
      auto tpl = engine::Template::load(path);
      if (tpl) tpl->instantiate();
    } catch (const engine::ContentError& e) {
      faults.push_back(e.file() + ": " + e.problem());
    } catch (const std::exception& e) {
      faults.push_back(path + ".json: " + e.what());
    }
  }
  engine::Template::setContentDir(before == HIGHGROUND_CONTENT_DIR ? "" : before);
  return faults;
}
