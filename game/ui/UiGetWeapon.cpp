/*
 * Announces a new gun and holds back the caller's next step until the page is hidden. OpenUi
 * leaves the callback and the gun record in statics, PrefabShow fills the page from the record,
 * and PrefabHide takes the advert down and runs the callback.
 */
#include "game/ui/UiGetWeapon.h"

#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/core/ExtensionMethod.h"
#include "game/data/DtGuns.h"
#include "game/pool/AtlasManager.h"
#include "game/ui/UiManager.h"

void UiGetWeapon::OpenUi(std::function<void()> call, const DtGunData* gunData) {
  _call = std::move(call);
  // Only the pointer is kept, so the record must outlive the page. A second call replaces the
  // callback still waiting.
  _gunData = gunData;
  UiManager::AddFunctionFull("pkUiGetWeapon");
  AdsMediationMsg::SetMRec(true, engine::AdViewPosition::TopRight);
}

void UiGetWeapon::ResetForTests() {
  _call = nullptr;
  _gunData = nullptr;
}

void UiGetWeapon::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _tfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) _tfChild.push_back(c.get());
  if (btOk) btOk->addListener([this] { BtOk(); });
}

void UiGetWeapon::BtOk() {
  if (!IsActive) return;
  UiManager::Remove(this);
}

void UiGetWeapon::PrefabShow() {
  PrefabUi::PrefabShow();
  if (_gunData) {
    const std::string id = std::to_string(_gunData->id);
    if (icon1) {
      // Gun 7 uses the sprites "get7" and "7" from the same atlas.
      icon1->setSprite(AtlasManager::GetSprite(EAtlasType::WeaponIcon, "get" + id));
      icon1->setNativeSize();
    }
    if (icon2) {
      icon2->setSprite(AtlasManager::GetSprite(EAtlasType::WeaponIcon, id));
      icon2->setNativeSize();
    }
    const auto type = static_cast<EWeaponType>(_gunData->type);
    // Other weapon types leave the label's text as it is.
    if (gunName && type == EWeaponType::Rocket) gunName->setText("EXPLOSIVE");
    if (gunName && type == EWeaponType::AssaultRifle) gunName->setText("AUTOMATIC");
    if (tTitle) tTitle->setText(_gunData->name);
  }
  for (size_t i = 0; i < _tfChild.size(); ++i)
    ExtensionMethod::TweenOutBack(*_tfChild[i], 0.f, AniTime, 0.08f * static_cast<float>(i), engine::Ease::OutElastic);
}

void UiGetWeapon::PrefabHide() {
  PrefabUi::PrefabHide();
  AdsMediationMsg::SetMRec(false);
  // The battle entry goes on once, whatever hid the page.
  auto call = std::move(_call);
  // Emptied before the call, so a repeated hide runs nothing and the callback may itself set a new
  // one through OpenUi.
  _call = nullptr;
  if (call) call();
}
