/*
 * Plays a tip from pop-in to removal on one schedule worked out from the number of its parts.
 * PrefabAwake collects the nodes and images once and derives the waiting time; PrefabShow fills in
 * the text and icon, resets what the last run changed and starts the tweens. The rise and the fade
 * share a delay and a length, and the end of the rise closes the tip.
 */
#include "game/ui/UiCommonTips.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiManager.h"

void UiCommonTips::OpenUi(const std::string& info, const std::string& icon) {
  UiManager::AddTipsCell("pkUiCommonTips", nullptr, std::make_shared<UiCommonTipsData>(info, icon));
}

void UiCommonTips::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (!tfRoot) tfRoot = &node();
  tfRoot->setLocalPosition(engine::Vec3(0.f, 100.f, 0.f));
  tfRoot->setLocalScale(engine::Vec3(0.f));
  _tfs.clear();
  _images.clear();
  tfRoot->visit([this](engine::Node& n) {
    _tfs.push_back(&n);
    if (auto* img = n.getComponent<engine::Image>()) _images.push_back(img);
  });
  // The slowest part pops for count * Time, so the full tip rests 0.8 s: with 5 parts it leaves at
  // 1.8 s and is gone at 3.0 s.
  _delayMove = static_cast<float>(_tfs.size()) * Time + 0.8f;
}

void UiCommonTips::PrefabShow() {
  PrefabUi::PrefabShow();
  if (CanvasGroup) {
    CanvasGroup->setAlpha(1.f);
    CanvasGroup->setReceivesInput(true);
  }
  auto* data = UiDataAs<UiCommonTipsData>();
  if (tInfo) tInfo->setText(data ? data->Info : "");
  if (imgIcon) {
    // Missing data and an empty icon name both hide the icon, leaving a tip of text alone.
    const bool hasIcon = data && !data->Icon.empty();
    imgIcon->node().setActive(hasIcon);
    if (hasIcon) {
      imgIcon->setSprite("UiCommonAtlas", data->Icon);
      imgIcon->setNativeSize();
    }
  }
  // Pop-in: each part grows from nothing, the later ones a little slower.
  for (size_t i = 0; i < _tfs.size(); ++i) {
    engine::Node* n = _tfs[i];
    engine::Tweens::killTarget(n);
    n->setLocalScale(engine::Vec3(0.f));
    engine::Tweens::scale(*n, engine::Vec3(1.f), static_cast<float>(i + 1) * Time).setEase(engine::Ease::OutElastic).setUnscaled();
  }
  // Rise and leave.
  tfRoot->setLocalPosition(engine::Vec3(0.f, 100.f, 0.f));
  engine::Tweens::moveLocalY(*tfRoot, 680.f, _exitTime).setDelay(_delayMove).setUnscaled().onComplete([this] {
    if (IsActive) UiManager::Remove(this);
  });
  // Fade to transparent black.
  auto fade = [this](engine::Graphic* g) {
    if (!g) return;
    // The previous fade ended at transparent black, so a tip shown again has to start from opaque
    // white.
    g->setColor(engine::Vec4(1.f));
    engine::Tweens::vec4To(
        g, &g->node(), [g] { return g->color(); }, [g](const engine::Vec4& c) { g->setColor(c); }, engine::Vec4(0.f), _exitTime)
        .setDelay(_delayMove)
        .setUnscaled();
  };
  fade(tInfo);
  for (auto* img : _images) fade(img);
}
