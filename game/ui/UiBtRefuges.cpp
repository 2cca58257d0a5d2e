#include "game/ui/UiBtRefuges.h"

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/data/CreaturesModel.h"

void UiBtRefuges::UpdateState() {
  _shake.kill();
  _shown = CreaturesModel::NewCreatures() > 0;
  if (redState) redState->setActive(_shown);
  if (!_shown || !tfRed) return;
  tfRed->setLocalEulerAngles(engine::Vec3(0.f));
  // It keeps shaking on a paused battle's page too (game time stopped).
  _shake = engine::Tweens::shakeRotation(*tfRed, engine::Random::range(2.f, 2.8f), engine::Vec3(0.f, 0.f, 80.f), 20, 30.f, true)
               .setLoops(-1)
               .setUnscaled();
}
