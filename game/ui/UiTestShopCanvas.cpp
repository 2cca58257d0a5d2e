#include "game/ui/UiTestShopCanvas.h"

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/ExtensionMethod.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiManager.h"

void UiTestShopCanvas::ShowUi() { UiManager::AddFunctionFull("pkUiTestShopCanvas"); }

void UiTestShopCanvas::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _tfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) _tfChild.push_back(c.get());
  if (btExit)
    btExit->addListener([this] {
      if (IsActive) UiManager::Remove(this);
    });
}

void UiTestShopCanvas::PrefabEnable() {
  PrefabUi::PrefabEnable();
  if (tfCurrency) UiCommonCurrency::OpenUi(tfCurrency, CurGamePrefab, ECommonCurrency::All);
}

void UiTestShopCanvas::PrefabShow() {
  PrefabUi::PrefabShow();
  for (size_t i = 0; i < _tfChild.size(); ++i)
    ExtensionMethod::TweenOutBack(*_tfChild[i], 0.f, 1.f, 0.08f * static_cast<float>(i), engine::Ease::OutElastic);
}

void UiTestShopCanvas::UiHide() { engine::Time::setTimeScale(1.f); }
