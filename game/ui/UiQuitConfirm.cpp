/*
 * Yes asks the engine to quit, while No, the dim area and the back key all end in
 * UiManager::Remove.
 */
#include "game/ui/UiQuitConfirm.h"

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiManager.h"

void UiQuitConfirm::ShowUi() { UiManager::AddDialogFull("pkUiQuitConfirm"); }

void UiQuitConfirm::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (btYes)
    btYes->addListener([] {
      if (auto* e = engine::Engine::instance()) e->requestQuit();
    });
  auto closes = [this](engine::Button* b) {
    if (b) b->addListener([this] { UiManager::Remove(this); });
  };
  closes(btNo);
  // A tap on the dim area around the box (the first child) is a no.
  engine::Button* dim = node().childCount() > 0 ? node().child(0)->getComponent<engine::Button>() : nullptr;
  // If the first child is itself one of the two buttons it is left out: Yes would also close the
  // question, and No would get a second closing listener.
  if (dim != btYes && dim != btNo) closes(dim);
}

bool UiQuitConfirm::OnBackKey() {
  PoolAudioMsg::PlayButton();
  UiManager::Remove(this);
  return true;
}
