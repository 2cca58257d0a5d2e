// UiHouseAd: a full-screen house advert of the game's own ad network (interstitials and
// reward videos in windowed runs): one of the game's own creatives, a countdown on real time,
// and a close button once the countdown has run out. A reward video can also be skipped
// early (no reward). The network hears once how it ended.
#pragma once
#include <functional>

#include "engine/app/StaticReset.h"
#include "engine/services/AdNetwork.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct UdHouseAd : IUiDataBase {
  UdHouseAd(engine::AdFormat format, float countdown, std::function<void(bool)> closed)
      : Format(format), Countdown(countdown), Closed(std::move(closed)) {}
  engine::AdFormat Format;
  float Countdown;
  std::function<void(bool watched)> Closed;
};

class UiHouseAd : public PrefabUi {
 public:
  const char* typeName() const override { return "UiHouseAd"; }

  engine::Text* tTitle = nullptr;
  engine::Text* tLine = nullptr;
  engine::Image* imgArt = nullptr;
  engine::Text* tCountdown = nullptr;
  engine::Button* btClose = nullptr;  // after the countdown
  engine::Button* btSkip = nullptr;   // a reward video's early close

  // Opens one over everything; false when one is already up or the UI is not there.
  static bool Present(engine::AdFormat format, float countdown, std::function<void(bool)> closed);
  static bool Showing() { return _showing != nullptr; }
  static UiHouseAd* Current() { return _showing; }
  float Remaining() const { return _remaining; }
  void Close(bool watched);
  static void ResetForTests() {
    _showing = nullptr;
    _opening = false;
    _creative = 0;
  }
  HG_STATIC_RESET(UiHouseAd, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabUpdate() override;
  void PrefabDisable() override;
  void onDestroy() override;

 private:
  void ShowCountdown();
  static inline UiHouseAd* _showing = nullptr;
  static inline bool _opening = false;
  static inline int _creative = 0;
  std::function<void(bool)> _closed;
  engine::AdFormat _format = engine::AdFormat::Interstitial;
  float _remaining = 0.f;
  int _shownSecond = -1;
};
