// The touch areas' template component types (no parameters): TouchTrigger (the background
// area), UiDownUp (the aim area), InputManager (the swipe follower).
#include "game/input/InputComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/input/InputManager.h"
#include "game/input/TouchTrigger.h"
#include "game/input/UiDownUp.h"

void RegisterInputComponentTypes() {
  engine::ComponentRegistry::addSimple<TouchTrigger>("TouchTrigger");
  engine::ComponentRegistry::addSimple<UiDownUp>("UiDownUp");
  engine::ComponentRegistry::addSimple<InputManager>("InputManager");
}
