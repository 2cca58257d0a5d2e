/*
 * Drives the settings screen: the panel handles opening, closing and the rows' entrance, while the
 * toggle and sensitivity rows load their values from SettingModel whenever they are enabled. A
 * change made by the player updates the row and is sent as an event at once; these classes do not
 * write to the model themselves. Closing sends SettingSave and then removes the panel.
 */
#include "game/settings/UiSettingPanel.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventSystemEx.h"
#include "game/data/SettingModel.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/settings/SettingsEvents.h"
#include "game/ui/UiHouseAdRect.h"
#include "game/ui/UiManager.h"

void UiSettingPanel::ShowUi() { UiManager::AddFunctionFull("pkUiSettingPanel"); }

void UiSettingPanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (version) version->setText(std::string("ver:") + HIGHGROUND_VERSION_TEXT);
  // The list is static, so nodes gathered by an earlier panel must be dropped before this one's
  // are added.
  _tfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) _tfChild.push_back(c.get());
  // Both the X button and a tap on the dim area behind the panel (the first child) close it.
  auto closes = [this](engine::Button* b) {
    if (b) b->addListener([this] { BtClose(); });
  };
  closes(btClose);
  engine::Button* dim = node().childCount() > 0 ? node().child(0)->getComponent<engine::Button>() : nullptr;
  // If the first child's button is btClose itself, a second listener would run BtClose twice per
  // press.
  if (dim != btClose) closes(dim);
}

// The panel reaches the top of a small window, where the banner sits: the banner gives way
// while the screen is open.
void UiSettingPanel::PrefabEnable() {
  PrefabUi::PrefabEnable();
  UiHouseAdRect::Cover(true);
}

void UiSettingPanel::PrefabDisable() {
  // Undoes the Cover(true) of PrefabEnable; the two calls must stay paired or the banner stays
  // covered.
  UiHouseAdRect::Cover(false);
  PrefabUi::PrefabDisable();
}

bool UiSettingPanel::OnBackKey() {
  PoolAudioMsg::PlayButton();
  // Takes the same path as the X button, so the back key also saves.
  BtClose();
  return true;
}

void UiSettingPanel::PrefabShow() {
  PrefabUi::PrefabShow();
  // Each row pops in from nothing, one after the other, on real time.
  for (size_t i = 0; i < _tfChild.size(); ++i) {
    engine::Node* n = _tfChild[i];
    // A tween left from an earlier showing would fight the new one over the scale. Row 3 (counting
    // from 0) waits 0.09 seconds and is full size at 0.27.
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(0.f));
    engine::Tweens::scale(*n, engine::Vec3(1.f), 0.18f)
        .setDelay(0.03f * static_cast<float>(i))
        .setEase(engine::Ease::OutBack)
        .setUnscaled();
  }
}

void UiSettingPanel::BtClose() {
  EventSystemEx::Send<EGameEvent::SettingSave>();
  UiManager::Remove(this);
}

void UiSettingItem::onCreate() {
  // A row whose template names no button uses the one on its own node.
  if (!button) button = node().getComponent<engine::Button>();
  if (button) button->addListener([this] { BtClick(); });
}

// Reads the stored value on each enable and sends no event, because ChangeState just updates the
// flag and the two nodes.
void UiSettingItem::onEnable() { ChangeState(SettingModel::GetState(settingType)); }

void UiSettingItem::ChangeState(bool state) {
  _isState = state;
  if (on) on->setActive(state);
  if (off) off->setActive(!state);
}

void UiSettingItem::BtClick() {
  // The flip comes first, as the event carries the new state.
  ChangeState(!_isState);
  EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(settingType, _isState));
}

void UiSettingAimSensitivity::onCreate() {
  if (btLeft) btLeft->addListener([this] { BtLeft(); });
  if (btRight) btRight->addListener([this] { BtRight(); });
  // Fires for the player's moves; UpdateSlider sets the bar without notifying, which keeps this
  // from calling itself.
  if (cSlider) cSlider->addListener([this](float) { ChangeCenterSlider(); });
}

void UiSettingAimSensitivity::onEnable() {
  _aimSensitivity = SettingModel::AimSensitivity();
  UpdateSlider();
}

void UiSettingAimSensitivity::BtLeft() {
  // Lets -4 step down to -5 and stops there, so the lowest level is -5.
  if (_aimSensitivity < -4) return;
  _aimSensitivity -= 1;
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(_aimSensitivity));
  UpdateSlider();
}

void UiSettingAimSensitivity::BtRight() {
  // The mirror of BtLeft: 4 may step up to 5, and 5 stays.
  if (_aimSensitivity > 4) return;
  _aimSensitivity += 1;
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(_aimSensitivity));
  UpdateSlider();
}

void UiSettingAimSensitivity::ChangeCenterSlider() {
  if (!cSlider) return;
  // Truncation goes towards zero, so 2.7 becomes 2 and -2.7 becomes -2. UpdateSlider then moves
  // the handle to that whole number.
  _aimSensitivity = static_cast<int>(std::trunc(cSlider->value()));
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(_aimSensitivity));
  UpdateSlider();
}

void UiSettingAimSensitivity::UpdateSlider() {
  // Setting the bars from here must not count as the player moving the centre slider.
  const int v = _aimSensitivity;
  // These limits match the guards in BtLeft and BtRight: at -5 the left button goes dead, at 5 the
  // right one.
  if (btLeft) btLeft->setInteractable(v >= -4);
  if (btRight) btRight->setInteractable(v < 5);
  // The left bar takes the size of a negative value and the right bar a positive one. At -3 the
  // left shows 3, the right 0, the centre -3 and the text "-3"; at 3 the text is "+3".
  if (lSlider) lSlider->setValueWithoutNotify(v < 0 ? static_cast<float>(-v) : 0.f);
  if (rSlider) rSlider->setValueWithoutNotify(v >= 0 ? static_cast<float>(v) : 0.f);
  if (cSlider) cSlider->setValueWithoutNotify(static_cast<float>(v));
  if (aimLevel) aimLevel->setText(v == 0 ? "0" : (v < 0 ? std::to_string(v) : "+" + std::to_string(v)));
}
