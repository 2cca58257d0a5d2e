/*
 * Limits a group's alpha to 0..1 and ends its tweens at destruction.
 */
#include "engine/ui/FadeGroup.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

FadeGroup::~FadeGroup() { Tweens::killTarget(this); }

void FadeGroup::setAlpha(float a) { _alpha = std::clamp(a, 0.f, 1.f); }

}  // namespace engine
