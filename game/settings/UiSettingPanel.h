// The settings screen: five toggles (sound, music, vibration, shadows, power saving) and the
// aim sensitivity on a -5..+5 scale. Every change is announced at once, so the game reacts
// while the screen is open; closing the screen saves.
#pragma once
#include <vector>

#include "game/settings/ESettingType.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
}  // namespace engine

class UiSettingPanel : public PrefabUi {
 public:
  const char* typeName() const override { return "UiSettingPanel"; }
  engine::Node* aniRoot = nullptr;
  engine::Text* version = nullptr;
  engine::Button* btClose = nullptr;

  static void ShowUi();
  void BtClose();
  bool OnBackKey() override;
  static const std::vector<engine::Node*>& TfChild() { return _tfChild; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabShow() override;

 private:
  static inline std::vector<engine::Node*> _tfChild;
};

// One toggle row.
class UiSettingItem : public engine::Component {
 public:
  const char* typeName() const override { return "UiSettingItem"; }
  ESettingType settingType = ESettingType::Sound;
  engine::Node* on = nullptr;
  engine::Node* off = nullptr;
  engine::Button* button = nullptr;

  void ChangeState(bool state);
  void BtClick();
  bool State() const { return _isState; }

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  bool _isState = false;
};

// The sensitivity row: a centred bar whose left half fills towards -5 and right half towards +5.
class UiSettingAimSensitivity : public engine::Component {
 public:
  const char* typeName() const override { return "UiSettingAimSensitivity"; }
  engine::Slider* lSlider = nullptr;
  engine::Slider* rSlider = nullptr;
  engine::Slider* cSlider = nullptr;
  engine::Text* aimLevel = nullptr;
  engine::Button* btLeft = nullptr;
  engine::Button* btRight = nullptr;

  void BtLeft();
  void BtRight();
  void ChangeCenterSlider();
  void UpdateSlider();
  static int AimSensitivity() { return _aimSensitivity; }

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  static inline int _aimSensitivity = 0;
};
