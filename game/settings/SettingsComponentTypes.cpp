// Parameters (all optional; node paths are relative to the template root):
//   UiSettingPanel           aniRoot "path", version "path" (Text), btClose "path" (Button)
//   UiSettingItem            settingType "Sound"|"Music"|"Vibration"|"Shadow"|"PowerSaving",
//                            on "path", off "path", button "path" (Button)
//   UiSettingAimSensitivity  lSlider, rSlider, cSlider (Slider), aimLevel (Text),
//                            btLeft, btRight (Button)  (paths)
#include "game/settings/SettingsComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/settings/UiSettingPanel.h"

void RegisterSettingsComponentTypes() {
  using engine::ComponentRegistry;
  using engine::TemplateParams;
  ComponentRegistry::add("UiSettingPanel", [](TemplateParams& p) {
    auto c = std::make_unique<UiSettingPanel>();
    c->aniRoot = p.path("aniRoot");
    p.link(c->version, "version");
    p.link(c->btClose, "btClose");
    return c;
  });
  ComponentRegistry::add("UiSettingItem", [](TemplateParams& p) {
    auto c = std::make_unique<UiSettingItem>();
    // In ESettingType order.
    constexpr const char* kSettings[] = {"Sound", "Music", "Vibration", "Shadow", "PowerSaving"};
    c->settingType = p.choice("settingType", ESettingType::Sound, kSettings);
    c->on = p.path("on");
    c->off = p.path("off");
    p.link(c->button, "button");
    return c;
  });
  ComponentRegistry::add("UiSettingAimSensitivity", [](TemplateParams& p) {
    auto c = std::make_unique<UiSettingAimSensitivity>();
    p.link(c->lSlider, "lSlider");
    p.link(c->rSlider, "rSlider");
    p.link(c->cSlider, "cSlider");
    p.link(c->aimLevel, "aimLevel");
    p.link(c->btLeft, "btLeft");
    p.link(c->btRight, "btRight");
    return c;
  });
}
