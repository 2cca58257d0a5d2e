/*
 * Shows one zombie kind and turns a press on it into a selection. Init binds the row and the
 * callback; UpdateInfo must run after it, since BtClick lets only the state Yes through to the
 * callback. The wiggle, the bounce and the delayed call are separate tweens, so each can be
 * stopped without touching the others.
 */
#include "game/refuge/UiRefugeCreaturesCell.h"

#include <string>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DtZombie.h"
#include "game/pool/AtlasManager.h"
#include "game/refuge/UiRefugeCreatures.h"
#include "game/ui/UiCommonTips.h"

namespace {
const engine::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const engine::Vec4 kSelected{0.86f, 0.22f, 0.16f, 1.f};
// The wiggle of a new kind: enough to catch the eye, small enough not to run over its neighbours.
constexpr float kShakeDegrees = 12.f;
}  // namespace

void UiRefugeCreaturesCell::Init(const DtZombieData& row, std::function<void(UiRefugeCreaturesCell&)> clickCall) {
  // Only the address is kept, so the row has to outlive the cell.
  _zombiesData = &row;
  _clickCall = std::move(clickCall);
  // Non equals neither result of UpdateInfo, so the first refresh always sets the name and
  // portrait.
  _eDiscovered = EDiscovered::Non;
  if (_btClick) {
    _btClick->removeAllListeners();
    _btClick->addListener([this] { BtClick(); });
  }
}

// An unbound cell answers -1.
int32_t UiRefugeCreaturesCell::ZombieID() const { return _zombiesData ? _zombiesData->id : -1; }

void UiRefugeCreaturesCell::StopShake() {
  _shake.kill();
  node().setLocalEulerAngles(engine::Vec3(0.f));
}

void UiRefugeCreaturesCell::UpdateInfo() {
  if (!_zombiesData) return;
  const int32_t id = ZombieID();
  _showRedPoint = CreaturesModel::IsShowRedState(id);
  if (redPoint) redPoint->setActive(_showRedPoint);
  // Stopped on every refresh, so that a red point still showing gets one new wiggle rather than a
  // second on top.
  StopShake();
  if (_showRedPoint)
    _shake = engine::Tweens::shakeRotation(node(), engine::Random::range(1.8f, 2.8f), engine::Vec3(0.f, 0.f, kShakeDegrees), 80, 20.f, true)
                 .setLoops(-1)
                 .setUnscaled();
  const EDiscovered now = UiRefugeCreatures::DevUnlock || CreaturesModel::IsDiscovered(id) ? EDiscovered::Yes : EDiscovered::No;
  // The red point is already up to date here; only the name and portrait lookup is skipped when
  // the discovery is unchanged.
  if (now == _eDiscovered) return;
  _eDiscovered = now;
  const bool yes = now == EDiscovered::Yes;
  if (_name) _name->setText(yes ? _zombiesData->name : "???");
  if (_icon) {
    const engine::Sprite* s = AtlasManager::GetSprite(EAtlasType::CreaturesIcon, yes ? std::to_string(id) : "Lock");
    _icon->setSprite(s);
    // A missing sprite hides the icon's node instead of leaving an image without a picture.
    _icon->node().setActive(s != nullptr);
  }
}

void UiRefugeCreaturesCell::BtClick() {
  StopShake();
  // Killing the old bounce and starting again from 0.8 makes quick repeated presses look alike.
  _bounce.kill();
  node().setLocalScale(engine::Vec3(0.8f, 0.8f, 1.f));
  _bounce = engine::Tweens::scale(node(), engine::Vec3(1.f), 1.f).setEase(engine::Ease::OutElastic).setUnscaled();
  if (_eDiscovered != EDiscovered::Yes) {
    UiCommonTips::OpenUi(NotDiscoveredTip, "");
    return;
  }
  // Coloured at once as the answer to the press; the selection itself follows 0.1 s later.
  if (_bk) _bk->setColor(kSelected);
  // A second press within the 0.1 s restarts the wait, so the callback runs once.
  _callDelay.kill();
  _callDelay = engine::Tweens::delay(0.1f).setUnscaled().setOwner(&node()).onComplete([this] {
    if (_clickCall) _clickCall(*this);
  });
}

void UiRefugeCreaturesCell::SetSelected(bool selected) {
  if (_bk) _bk->setColor(selected ? kSelected : kWhite);
}

void UiRefugeCreaturesCell::HideRedPoint() {
  StopShake();
  _showRedPoint = false;
  if (redPoint) redPoint->setActive(false);
}

void UiRefugeCreaturesCell::onDestroy() {
  // The delayed call captures this cell, so it must not fire after the cell is gone.
  _shake.kill();
  _bounce.kill();
  _callDelay.kill();
}
