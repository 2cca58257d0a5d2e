// ButtonSound: gives the button on its node a click sound. When created, if its node has a
// button, it adds a click listener that plays the sound whose template key is the name of
// its type (PoolAudioMsg::PlayButton). Every button template carries one, so the screens'
// own listeners play no sound themselves.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

class ButtonSound : public engine::Component {
 public:
  // The value names are sound template keys.
  enum class ButtonType : int32_t { pks_ButtonNormal = 0, pksUiOpenWeapon = 1, pksUiBattleEnter = 2, pksUiSwitch = 3 };
  static constexpr const char* kTypeNames[] = {"pks_ButtonNormal", "pksUiOpenWeapon", "pksUiBattleEnter", "pksUiSwitch"};

  const char* typeName() const override { return "ButtonSound"; }

  // The sound template key of a type.
  static const char* Key(ButtonType type) { return kTypeNames[static_cast<int>(type)]; }

  ButtonType _buttonType = ButtonType::pks_ButtonNormal;

 protected:
  void onCreate() override;
  bool wantsUpdate() const override { return false; }
};
