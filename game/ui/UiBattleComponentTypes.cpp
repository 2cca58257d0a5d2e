// Parameters of the battle screen's template component types (node paths relative to the
// template root; links resolve once the whole template exists):
//   UiBattleMain         tfPaused, tfAimRoot, aimCanvasGroup (a FadeGroup), imgSmallSight (an Image)
//   UiSightSniper        tfAim, btCancel, tfBullets
//   UiSightAssaultRifle  tBulletNum (a Text), slider (a Slider)
//   UiBullet             imagIcon (an Image), showColor, hideColor [r, g, b, a] (0..1)
//   UiScopeAim           crosshair (its graphics turn red over a target), normalColor, targetColor
//   UiMission            tTitle, tContents, tZombies0, tZombies (Texts), cgMission, cgZombies (FadeGroups)
//   UiPlayerHp           igmHeard (a filled Image), tHp (a Text)
//   UiPlayerBlood        (none: the hit flash)
//   UiBattlePaused       btHome, btResume, btClose (Buttons), aniRoot
#include "game/ui/UiBattleComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBattleMain.h"
#include "game/ui/UiBattlePaused.h"
#include "game/ui/UiBullet.h"
#include "game/ui/UiMission.h"
#include "game/ui/UiPlayerBlood.h"
#include "game/ui/UiPlayerHp.h"
#include "game/ui/UiScopeAim.h"
#include "game/ui/UiSightAssaultRifle.h"
#include "game/ui/UiSightSniper.h"

using engine::ComponentRegistry;
using engine::TemplateParams;

void RegisterBattleUiComponentTypes() {
  ComponentRegistry::addSimple<UiPlayerBlood>("UiPlayerBlood");
  ComponentRegistry::add("UiBattleMain", [](TemplateParams& p) {
    auto c = std::make_unique<UiBattleMain>();
    c->tfPaused = p.path("tfPaused");
    c->tfAimRoot = p.path("tfAimRoot");
    p.link(c->aimCanvasGroup, "aimCanvasGroup");
    p.link(c->imgSmallSight, "imgSmallSight");
    return c;
  });
  ComponentRegistry::add("UiSightSniper", [](TemplateParams& p) {
    auto c = std::make_unique<UiSightSniper>();
    c->tfAim = p.path("tfAim");
    c->btCancel = p.path("btCancel");
    c->tfBullets = p.path("tfBullets");
    return c;
  });
  ComponentRegistry::add("UiSightAssaultRifle", [](TemplateParams& p) {
    auto c = std::make_unique<UiSightAssaultRifle>();
    p.link(c->tBulletNum, "tBulletNum");
    p.link(c->slider, "slider");
    return c;
  });
  ComponentRegistry::add("UiBullet", [](TemplateParams& p) {
    auto c = std::make_unique<UiBullet>();
    p.link(c->imagIcon, "imagIcon");
    c->showColor = p.vec4("showColor", c->showColor, true);
    c->hideColor = p.vec4("hideColor", c->hideColor, true);
    return c;
  });
  ComponentRegistry::add("UiScopeAim", [](TemplateParams& p) {
    auto c = std::make_unique<UiScopeAim>();
    c->crosshair = p.path("crosshair");
    c->normalColor = p.vec4("normalColor", c->normalColor, true);
    c->targetColor = p.vec4("targetColor", c->targetColor, true);
    return c;
  });
  ComponentRegistry::add("UiMission", [](TemplateParams& p) {
    auto c = std::make_unique<UiMission>();
    p.link(c->tTitle, "tTitle");
    p.link(c->tContents, "tContents");
    p.link(c->tZombies0, "tZombies0");
    p.link(c->tZombies, "tZombies");
    p.link(c->cgMission, "cgMission");
    p.link(c->cgZombies, "cgZombies");
    return c;
  });
  ComponentRegistry::add("UiPlayerHp", [](TemplateParams& p) {
    auto c = std::make_unique<UiPlayerHp>();
    p.link(c->igmHeard, "igmHeard");
    p.link(c->tHp, "tHp");
    return c;
  });
  ComponentRegistry::add("UiBattlePaused", [](TemplateParams& p) {
    auto c = std::make_unique<UiBattlePaused>();
    p.link(c->btHome, "btHome");
    p.link(c->btResume, "btResume");
    p.link(c->btClose, "btClose");
    c->aniRoot = p.path("aniRoot");
    return c;
  });
}
