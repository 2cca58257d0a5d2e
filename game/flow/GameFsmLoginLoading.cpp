#include "game/flow/GameFsmLoginLoading.h"

#include "game/flow/GameFsm.h"

void GameFsmLoginLoading::OnEnter() {
  // Boot goes straight on to Init; the trigger is taken at the machine's next update.
  GameFsm::GameInit();
}
