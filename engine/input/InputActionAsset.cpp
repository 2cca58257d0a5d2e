/*
 * Builds action maps from parsed JSON, checking each level before reading it, and looks maps and
 * actions up by name. The asset owns its maps, and enabling or disabling it is passed on to each
 * of them.
 */
#include "engine/input/InputActionAsset.h"

#include <stdexcept>

namespace engine {

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(const nlohmann::json& d, const std::string& source) {
  // Always throws, so the lines after a check can rely on it. What was built so far is freed by
  // its unique_ptr.
  auto fail = [&source](const std::string& why) { throw std::runtime_error(source + ": " + why); };
  if (!d.is_object()) fail("an input action set is a JSON object");
  auto asset = std::make_unique<InputActionAsset>();
  asset->_name = d.value("name", std::string());
  if (!d.contains("maps") || !d["maps"].is_array()) fail("key 'maps': expected a list of action maps");
  for (const auto& m : d["maps"]) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) fail("key 'maps': every map needs a 'name'");
    const std::string mapName = m["name"].get<std::string>();
    if (asset->findMap(mapName)) fail("map '" + mapName + "' is defined twice");
    auto map = std::make_unique<InputActionMap>(mapName);
    if (!m.contains("actions") || !m["actions"].is_array()) fail("map '" + mapName + "': key 'actions': expected a list");
    for (const auto& a : m["actions"]) {
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) fail("map '" + mapName + "': every action needs a 'name'");
      const std::string actionName = a["name"].get<std::string>();
      if (map->find(actionName)) fail("map '" + mapName + "': action '" + actionName + "' is defined twice");
      // A missing binding becomes an empty path, which parseBinding rejects, so it is reported as
      // an unknown control.
      const std::string binding = a.value("binding", std::string());
      // Left unset here; parseBinding fills it whenever it returns true, and it is used only then.
      InputAction::Control control;
      KeyCode key = 0;
      if (!InputAction::parseBinding(binding, control, key))
        fail("action '" + mapName + "/" + actionName + "': key 'binding': unknown control '" + binding + "'");
      map->add(std::make_unique<InputAction>(actionName, control, key));
    }
    asset->_maps.push_back(std::move(map));
  }
  return asset;
}

InputActionMap* InputActionAsset::findMap(const std::string& name) const {
  for (auto& m : _maps)
    if (m->name() == name) return m.get();
  return nullptr;
}

// Splits at the first slash, so "Touch/A/B" means action "A/B" in map "Touch". A path with no
// slash or an unknown map gives nullptr.
InputAction* InputActionAsset::findAction(const std::string& path) const {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  InputActionMap* m = findMap(path.substr(0, slash));
  return m ? m->find(path.substr(slash + 1)) : nullptr;
}

void InputActionAsset::enable() {
  // List order becomes update order for maps that were not enabled yet.
  for (auto& m : _maps) m->enable();
}

void InputActionAsset::disable() {
  for (auto& m : _maps) m->disable();
}

}  // namespace engine
