// RenderEnvironment: a scene's look as a component, so stage scenes and the hub can carry
// it in their JSON. When enabled it applies its settings to RenderSettings (ambient, fog,
// shadows); a "palette" parameter becomes the current palette as soon as the template is
// built, so the meshes described after it in the same template take its colours.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class RenderEnvironment : public Component {
 public:
  RenderEnvironment(nlohmann::json settings, std::string source) : _settings(std::move(settings)), _source(std::move(source)) {}
  const char* typeName() const override { return "RenderEnvironment"; }
  // Applies the settings again (after code changed RenderSettings, for instance).
  void apply();

 protected:
  void onEnable() override { apply(); }
  bool wantsUpdate() const override { return false; }

 private:
  nlohmann::json _settings;
  std::string _source;
};

}  // namespace engine
