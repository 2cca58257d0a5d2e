/*
 * Plays a house advert and reports its outcome through a callback. Present queues the page with
 * its format, countdown and callback; PrefabEnable takes them over, PrefabUpdate runs the clock,
 * and Close delivers the result. The static _opening and _showing together keep a second advert
 * out from the request until the page is disabled.
 */
#include "game/ui/UiHouseAd.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiManager.h"

namespace {
// The house creatives: the game's own offers, shown in turn.
struct Creative {
  const char* title;
  const char* line;
  const char* art;  // a UiLayout sprite
};
constexpr Creative kCreatives[] = {
    {"THE WEAPON ROOM IS OPEN", "Upgrade your rifle between missions.", "icon_rifle"},
    {"HOLD THE LINE", "45 missions. Four ways to lose the town.", "icon_skull"},
    {"HEAD SHOTS PAY", "Every clean kill is worth more coins.", "icon_crosshair"},
};
}  // namespace

bool UiHouseAd::Present(engine::AdFormat format, float countdown, std::function<void(bool)> closed) {
  if (_showing || _opening || !UiManager::Layer(EUiSortingLayer::UiLayerTips)) return false;
  // Covers the gap before PrefabEnable sets _showing, when a second request would otherwise get
  // through.
  _opening = true;
  UiManager::AddTipsCell("pkUiHouseAd", nullptr, std::make_shared<UdHouseAd>(format, countdown, std::move(closed)));
  return true;
}

void UiHouseAd::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (btClose) btClose->addListener([this] { Close(true); });
  if (btSkip) btSkip->addListener([this] { Close(false); });
}

void UiHouseAd::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _opening = false;
  _showing = this;
  const auto* data = UiDataAs<UdHouseAd>();
  _format = data ? data->Format : engine::AdFormat::Interstitial;
  _remaining = data ? data->Countdown : 0.f;
  _closed = data ? data->Closed : nullptr;
  // The counter is static and carries on between adverts: with three creatives the indexes run 0,
  // 1, 2, then 0 again.
  const Creative& c = kCreatives[_creative++ % std::size(kCreatives)];
  if (tTitle) tTitle->setText(c.title);
  if (tLine) tLine->setText(c.line);
  if (imgArt) imgArt->setSprite("UiLayout", c.art);
  // No countdown gives -1, so the first ShowCountdown always writes the text.
  _shownSecond = -1;
  ShowCountdown();
}

void UiHouseAd::PrefabUpdate() {
  if (_remaining <= 0.f) return;
  // Real time: the advert counts down while the game is paused.
  _remaining -= engine::Time::unscaledDeltaTime();
  ShowCountdown();
}

void UiHouseAd::ShowCountdown() {
  const bool done = _remaining <= 0.f;
  const bool video = _format == engine::AdFormat::Rewarded;
  if (btClose) btClose->node().setActive(done);
  if (btSkip) btSkip->node().setActive(video && !done);
  // Rounded up, so 2.3 s left reads 3, and 0 appears only when the time is really over. The label
  // is rewritten only when this number changes.
  const int second = done ? 0 : static_cast<int>(std::ceil(_remaining));
  if (second == _shownSecond || !tCountdown) return;
  _shownSecond = second;
  if (done)
    tCountdown->setText(video ? "REWARD GRANTED" : "");
  else
    tCountdown->setText((video ? "REWARD IN " : "CLOSE IN ") + std::to_string(second));
}

void UiHouseAd::Close(bool watched) {
  if (!IsActive || !_closed) return;
  // Watched means the countdown ran out; a skipped video earns nothing.
  auto closed = std::move(_closed);
  // The callback is taken out before the removal because PrefabDisable clears the member; the
  // empty member also makes a second Close do nothing.
  _closed = nullptr;
  UiManager::Remove(this);
  closed(watched && _remaining <= 0.f);
}

void UiHouseAd::PrefabDisable() {
  if (_showing == this) _showing = nullptr;
  _closed = nullptr;  // only the world going away closes it otherwise: nobody is left to hear
  PrefabUi::PrefabDisable();
}

void UiHouseAd::onDestroy() {
  if (_showing == this) _showing = nullptr;
  // Also frees the claim of a page destroyed before it was enabled, which would otherwise block
  // later adverts.
  _opening = false;
  PrefabUi::onDestroy();
}
