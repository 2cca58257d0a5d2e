/*
 * Shows the current tutorial guide on a card and reports when the player dismisses it. The text is
 * read anew from GameGuideModel at each enabling, and BtClose removes the page before sending the
 * event.
 */
#include "game/ui/UiGuide.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameGuideModel.h"
#include "game/pool/AtlasManager.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiManager.h"

void UiGuide::ShowUi() { UiManager::AddFunctionFull("pkUiGuide"); }

void UiGuide::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (button) button->addListener([this] { BtClose(); });
}

void UiGuide::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _closing = false;
  const auto& g = GameGuideModel::CurGuide();
  // Without a current guide the card keeps whatever its labels held before.
  if (!g) return;
  if (topText) topText->setText(g->Title);
  if (nameText) nameText->setText(g->Name);
  if (describeText) describeText->setText(g->Describe);
  if (icon) {
    icon->setSprite(AtlasManager::GetSprite(EAtlasType::UiCommonAtlas, g->Icon));
    icon->setNativeSize();
  }
}

void UiGuide::BtClose() {
  if (_closing) return;
  // Blocks a second tap, so one opening sends GuideFinish once.
  _closing = true;
  UiManager::Remove(this);
  EventSystemEx::Send<EGameEvent::GuideFinish>();
}
