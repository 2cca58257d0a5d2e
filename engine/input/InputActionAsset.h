// InputActionAsset: a named set of action maps built from a JSON description:
//   {"name": "InputControls",
//    "maps": [{"name": "Touch",
//              "actions": [{"name": "PrimaryPostion", "binding": "touch/primaryDelta"}, ...]}]}
// An unknown binding, a missing name or a duplicate name is a load error naming the source.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace engine {

class InputActionAsset {
 public:
  // Builds the asset; throws std::runtime_error "SOURCE: problem" on a bad description.
  static std::unique_ptr<InputActionAsset> fromJson(const nlohmann::json& description, const std::string& source);

  const std::string& name() const { return _name; }
  InputActionMap* findMap(const std::string& name) const;
  // An action as "Map/Action"; nullptr when absent.
  InputAction* findAction(const std::string& path) const;
  const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return _maps; }
  void enable();
  void disable();

 private:
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
};

}  // namespace engine
