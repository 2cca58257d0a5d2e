/*
 * Each new text first ends the running wiggle; a non-empty one then shows the badge and starts an
 * endless wiggle that ignores time scale.
 */
#include "game/refuge/UiRedState.h"

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UiRedState::onCreate() {
  if (!_image) _image = node().getComponent<engine::Image>();
  if (!text) text = node().getComponentInChildren<engine::Text>();
}

void UiRedState::onDestroy() { _shake.kill(); }

void UiRedState::SetText(const std::string& info) {
  _shake.kill();
  _shown = !info.empty();
  if (!_shown) {
    if (_image) _image->node().setActive(false);
    if (text) text->setText("");
    return;
  }
  if (_image) _image->node().setActive(true);
  if (text) text->setText(info);
  engine::Node& n = _image ? _image->node() : node();
  // The killed wiggle may have stopped mid-swing, so the node is set upright before the next one
  // starts.
  n.setLocalEulerAngles(engine::Vec3(0.f));
  _shake = engine::Tweens::shakeRotation(n, engine::Random::range(1.f, 1.8f), engine::Vec3(0.f, 0.f, 60.f), 7, 60.f, true)
               .setLoops(-1)
               .setUnscaled();
}
