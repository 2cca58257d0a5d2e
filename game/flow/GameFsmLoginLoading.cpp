#include "game/flow/GameFsmLoginLoading.h"

#include "game/flow/GameFsm.h"
#include "game/ui/UILoading.h"

void GameFsmLoginLoading::OnEnter() {
  // The cover runs the callback once it is up, which moves the machine on to Init.
  UILoading::ShowLoading(ELoadingType::Login, "loading......", [] { GameFsm::GameInit(); });
}
