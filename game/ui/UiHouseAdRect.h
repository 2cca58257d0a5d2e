// UiHouseAdRect: the banner or the MREC of the game's own ad network in windowed runs: a
// rectangle of the format's size at the asked screen position, with a house creative. One
// per format, opened when the network shows it and closed when it hides it.
#pragma once
#include "engine/app/StaticReset.h"
#include "engine/services/AdNetwork.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct UdHouseAdRect : IUiDataBase {
  explicit UdHouseAdRect(engine::AdFormat format) : Format(format) {}
  engine::AdFormat Format;
};

class UiHouseAdRect : public PrefabUi {
 public:
  const char* typeName() const override { return "UiHouseAdRect"; }
  // Sizes in canvas units: the standard phone banner and medium rectangle.
  static constexpr engine::Vec2 BannerSize{320.f, 50.f};
  static constexpr engine::Vec2 MRecSize{300.f, 250.f};

  engine::Node* tfBanner = nullptr;  // the banner's content
  engine::Node* tfMRec = nullptr;    // the MREC's content

  // Shows or hides the format's rectangle at the position (banner or MREC only).
  static void Set(engine::AdFormat format, engine::AdViewPosition position, bool visible);
  // The open rectangle of the format, or none.
  static UiHouseAdRect* Shown(engine::AdFormat format);
  // A page that needs the whole window (the settings screen, whose panel fills a small window
  // to the top) covers the rectangles while it is open: they fade out, and come back when the
  // last covering page closes. What the network asked for meanwhile still takes effect.
  static void Cover(bool covered);
  static bool Covered() { return _covers > 0; }
  static void ResetForTests();
  HG_STATIC_RESET(UiHouseAdRect, ResetForTests);

 protected:
  void PrefabEnable() override;
  void PrefabShow() override;
  void onDestroy() override;

 private:
  static inline int _covers = 0;
  static void Place(UiHouseAdRect& rect, engine::AdFormat format, engine::AdViewPosition position);
  engine::AdFormat _format = engine::AdFormat::Banner;
};
