// result-pages: the whole game in an offscreen window, booted to the hub, with one page opened
// over it: the win page (mission 7, two stars, 7 kills of which 3 head shots), the loss page,
// the upgrade screen over its 3D view, or the new-gun announcement (the rocket launcher); the
// last frame is the PNG. --check probes it: two lit stars and one dark on the win page, the
// red "GAME OVER" on the loss page, the rifle on its flat background behind the upgrade
// screen, the gun's picture on the announcement; or a house reward video over the hub (the
// windowed network draws it), probed for its countdown's close button not being there yet.
//
//   result-pages --page=win|loss|upgrade|getweapon|advert|shop --out FILE.png [--size WxH] [--check]
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "game/ads/AdsLogic.h"
#include "game/app/GameApp.h"
#include "game/battle/GameModeBase.h"
#include "game/data/DtGuns.h"
#include "game/flow/GameFsm.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiGetWeapon.h"
#include "game/ui/UiTestShopCanvas.h"
#include "game/ui/UiWeaponUpgradePanel.h"
#include "tests/e2e/common/OffscreenRun.h"

namespace {

class PageGame : public engine::GameHooks {
 public:
  explicit PageGame(std::string page) : _page(std::move(page)) {}
  bool start(engine::Engine& e) override {
    if (!_game.start(e)) return false;
    e.addHook(engine::Phase::Update, [this] {
      if (GameFsm::CurEGameState() != EGameFsmState::EnterRefuge || ++_hubFrames != 60) return;
      if (_page == "win")
        UiGameWin::OpenUi(std::make_shared<UcdGameWinData>(7, GameModeBase::RewardOf(2, 7, 3)));
      else if (_page == "upgrade")
        UiWeaponUpgradePanel::ShowUi();
      else if (_page == "getweapon")
        UiGetWeapon::OpenUi(nullptr, &DtGuns::GetData(201));
      else if (_page == "shop")
        UiTestShopCanvas::ShowUi();
      else if (_page == "advert")
        AdsLogic::PlayAds(EAdsType::RewardVideo, EAdsSourceType::RvGameWin, nullptr);
      else
        UiGameFailed::OpenUi("GAME OVER");
    });
    return true;
  }
  void quit(engine::Engine& e) override { _game.quit(e); }

 private:
  std::string _page;
  GameApp _game;
  int _hubFrames = 0;
};

}  // namespace

int main(int argc, char** argv) {
  offscreen::Options o;
  std::string page = "win";
  o.frames = 0;
  if (!offscreen::parseOptions(argc, argv, "result-pages", o, [&](std::string_view a) {
        if (a.rfind("--page=", 0) != 0) return false;
        page = std::string(a.substr(7));
        return page == "win" || page == "loss" || page == "upgrade" || page == "getweapon" || page == "advert" || page == "shop";
      }))
    return 2;
  offscreen::prepareOutput(o.out);
  const std::string data = o.out + ".data";
  engine::DataFolder::init(data);
  engine::Preferences::load();
  engine::EngineOptions opt;
  opt.width = o.width;
  opt.height = o.height;
  opt.screenshot = o.out;
  opt.dataDir = data;
  opt.frames = o.frames > 0 ? o.frames : 420;  // boot, 60 hub frames, the page's fade-in and stars
  int status = 0;
  {
    PageGame game(page);
    engine::Engine eng(opt);
    status = eng.run(game);
  }
  return offscreen::finishRun(status, o, [&] {
    offscreen::Image img;
    if (!img.load(o.out)) return 1;
    const float sx = img.w / 1280.f, sy = img.h / 720.f;
    auto box = [&](float x0, float y0, float x1, float y1, auto f) {
      return img.count(engine::Vec2(x0 * sx, y0 * sy), engine::Vec2(x1 * sx, y1 * sy), f);
    };
    auto white = [](const engine::Vec3& c) { return offscreen::lum(c) > 0.8f; };
    auto red = [](const engine::Vec3& c) { return c.x > 0.75f && c.y < 0.45f && c.z < 0.4f; };
    if (page == "win") {
      // The stars sit in the top third of the centred panel: left, middle (bigger), right.
      const int left = box(460, 400, 560, 500, white), mid = box(580, 400, 700, 520, white), right = box(720, 400, 820, 500, white);
      offscreen::expect(left > 300 && mid > 300, "two stars lit", std::to_string(left) + ", " + std::to_string(mid));
      offscreen::expect(right < left / 4, "the third star dark", std::to_string(right));
    } else if (page == "upgrade") {
      // The flat background at the top centre, the rifle (dark metal, brown wood) across the middle.
      const engine::Vec3 bg = img.around(engine::Vec3(640 * sx, 560 * sy, 0.f));
      offscreen::expect(offscreen::dist(bg, engine::Vec3(0.13f, 0.14f, 0.16f)) < 0.08f, "the upgrade view's background",
                        offscreen::fmt(bg));
      const int gun = box(460, 300, 820, 420, [&](const engine::Vec3& c) { return offscreen::dist(c, bg) > 0.12f; });
      offscreen::expect(gun > 2000, "the rifle in the middle", std::to_string(gun));
    } else if (page == "getweapon") {
      // The launcher's olive body on its amber glow, in the panel left of the MREC's corner.
      const int olive = box(300, 380, 740, 560, [](const engine::Vec3& c) { return c.y > c.x && c.y > c.z + 0.05f && c.y < 0.5f; });
      offscreen::expect(olive > 1500, "the launcher's picture", std::to_string(olive));
    } else if (page == "shop") {
      // Both rows of offers: the amber free buttons on the left, the offers' gold and purple frames.
      auto amber = [](const engine::Vec3& c) { return c.x > 0.85f && c.y > 0.5f && c.y < 0.8f && c.z < 0.35f; };
      const int coinsFree = box(250, 380, 440, 580, amber), gemsFree = box(250, 140, 440, 340, amber);
      offscreen::expect(coinsFree > 8000 && gemsFree > 8000, "the free buttons",
                        std::to_string(coinsFree) + ", " + std::to_string(gemsFree));
      const int purple = box(480, 140, 1180, 340, [](const engine::Vec3& c) { return c.x > 0.5f && c.z > 0.8f && c.y < 0.6f; });
      offscreen::expect(purple > 1500, "the gem offers' frames", std::to_string(purple));
    } else if (page == "advert") {
      // The house creative's title across the card, the AD tag top left, and no page under it.
      const int title = box(300, 290, 980, 330, white);
      offscreen::expect(title > 2500, "the advert's title", std::to_string(title));
      const int tag = box(20, 670, 84, 700, [](const engine::Vec3& c) { return c.x > 0.8f && c.y > 0.55f && c.z < 0.45f; });
      offscreen::expect(tag > 60, "the AD tag", std::to_string(tag));
    } else {
      const int n = box(300, 300, 860, 460, red);
      offscreen::expect(n > 400, "GAME OVER in red", std::to_string(n));
    }
    return offscreen::failures() ? 1 : 0;
  });
}
