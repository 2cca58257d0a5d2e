/*
 * Turns weapon events into the look of the scope: the aim state fades the layer, taking a weapon
 * swaps the scope picture, and bullet events resize or recolour the marker row. Markers are
 * requested one at a time, each arrival asking for the next until the row matches the magazine
 * size. The marker list, picture pointer and cancel flag are static and so shared by all
 * instances, while the fade tween and the pending flag belong to one instance.
 */
#include "game/ui/UiSightSniper.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventSystemEx.h"
#include "game/data/WeaponModel.h"
#include "game/pool/GamePrefabObject.h"
#include "game/ui/UiBullet.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

void UiSightSniper::PressCancel() {
  if (_cancelAimState) EventSystemEx::Send<EGameEvent::BtCancelAim>();
}

void UiSightSniper::PrefabAwake() {
  UiSightBase::PrefabAwake();
  IsAutoCanvasGroupAni = false;
  if (auto* b = btCancel ? btCancel->getComponent<engine::Button>() : nullptr) b->addListener([] { PressCancel(); });
}

void UiSightSniper::PrefabEnable() {
  UiSightBase::PrefabEnable();
  // The layer is enabled but invisible; it shows once EsSyncAimEnable fades it in.
  if (CanvasGroup) CanvasGroup->setAlpha(0.f);
}

void UiSightSniper::PrefabEvent() {
  UiSightBase::PrefabEvent();
  AddEventEx<EGameEvent::SyncAimCameraState, &UiSightSniper::EsSyncAimEnable>(this);
  AddEventEx<EGameEvent::WeaponFsmTake, &UiSightSniper::EsWeaponTake>(this);
  AddEventEx<EGameEvent::SyncCancelAimState, &UiSightSniper::EsCancelAimState>(this);
}

void UiSightSniper::PrefabDisable() {
  _tween.kill();
  _twCancel.kill();
  _curUiAim = nullptr;
  // The markers are cells of this scope and go back with it.
  _uiBullets.clear();
  // If this stayed set and the outstanding callback never came, RequestMarker would return at once
  // after the next enable and the row would stay empty.
  _markerPending = false;
  UiSightBase::PrefabDisable();
}

void UiSightSniper::EsSyncAimEnable(const EventBool& data) {
  const bool on = data.Value;
  // Stops a fade still running, so that quick zooming in and out does not leave two tweens writing
  // the same alpha.
  _tween.kill();
  if (CanvasGroup)
    _tween =
        engine::UiTweens::fade(*CanvasGroup, on ? 1.f : 0.f, on ? WeaponControllerBase::ZoomInTime : WeaponControllerBase::ZoomOutTime);
}

void UiSightSniper::EsWeaponTake(const EventInt& data) {
  const int32_t weaponId = data.Value;
  if (_curUiAim) {
    UiManager::Remove(_curUiAim);
    _curUiAim = nullptr;
  }
  const int32_t sight = WeaponModel::GetLevelAttribute(weaponId, EWeaponAttr::Sight);
  // The prefab name joins the weapon id and its Sight attribute: id 3 with sight 2 asks for
  // "pkUi_Aim3_2". If the object that arrives is not a PrefabUi, _curUiAim stays null.
  UiManager::AddFunctionCell("pkUi_Aim" + std::to_string(weaponId) + "_" + std::to_string(sight), tfAim, CurGamePrefab, nullptr,
                             [](PrefabObject* obj) { _curUiAim = dynamic_cast<PrefabUi*>(obj); });
}

void UiSightSniper::EsCancelAimState(const EventBool& data) {
  _cancelAimState = data.Value;
  // Must come before the jump below, or a slide-in still running would overwrite the position set
  // there.
  _twCancel.kill();
  if (!btCancel) return;
  auto* rect = btCancel->getComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Vec2 p = rect->anchoredPosition();
  // Only x changes, y is kept: the button slides in to 68 over 0.08 seconds, but jumps back to
  // -166 without a tween.
  if (_cancelAimState) {
    _twCancel = engine::UiTweens::anchoredPosition(*rect, engine::Vec2(68.f, p.y), 0.08f);
  } else {
    rect->setAnchoredPosition(engine::Vec2(-166.f, p.y));
  }
}

void UiSightSniper::EsSyncResetBullets(const EdBulletMax& data) {
  // The base goes first because MatchMarkers reads the _maxBullets it stores.
  UiSightBase::EsSyncResetBullets(data);
  MatchMarkers();
}

void UiSightSniper::EsSyncBullets(const EventInt& data) {
  UiSightBase::EsSyncBullets(data);
  ColourMarkers();
}

void UiSightSniper::MatchMarkers() {
  // Surplus markers leave from the end, so the rest keep their index. With 10 markers and a new
  // size of 7 the last three go; with 5 markers and a size of 8 nothing is removed and the request
  // chain adds three.
  while (static_cast<int32_t>(_uiBullets.size()) > _maxBullets) {
    UiBullet* last = _uiBullets.back();
    _uiBullets.pop_back();
    UiManager::Remove(last);
  }
  for (UiBullet* b : _uiBullets) b->SetState(true);
  if (static_cast<int32_t>(_uiBullets.size()) < _maxBullets) RequestMarker();
  ColourMarkers();
}

void UiSightSniper::RequestMarker() {
  // One marker after the other, each appended when it is ready.
  if (_markerPending) return;
  _markerPending = true;
  UiManager::AddFunctionCell("pkUiBullet", tfBullets, CurGamePrefab, nullptr, [this](PrefabObject* obj) {
    _markerPending = false;
    auto* bullet = dynamic_cast<UiBullet*>(obj);
    // A marker that arrives while the layer is inactive is not listed, and the chain of requests
    // ends here.
    if (!bullet || !IsActive) return;
    _uiBullets.push_back(bullet);
    if (static_cast<int32_t>(_uiBullets.size()) < _maxBullets) RequestMarker();
    ColourMarkers();
  });
}

void UiSightSniper::ColourMarkers() {
  // Spent bullets are marked from the end of the row: with 3 left of 5, markers 0 to 2 get true
  // and 3 and 4 get false.
  for (size_t i = 0; i < _uiBullets.size(); ++i) _uiBullets[i]->SetState(static_cast<int32_t>(i) < _curBullets);
}

void UiSightSniper::ResetForTests() {
  _uiBullets.clear();
  _cancelAimState = false;
  _twCancel = {};
  _curUiAim = nullptr;
}
