/*
 * Forwards the component's update and destruction to the static loader's worker functions.
 */
#include "game/pool/ResourceLoad.h"

#include "game/pool/GameResourceLoad.h"

void ResourceLoad::onUpdate() { GameResourceLoad::WorkerUpdate(); }

void ResourceLoad::onDestroy() { GameResourceLoad::WorkerGone(this); }
