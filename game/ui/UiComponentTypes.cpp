// Parameters (all optional; node paths are relative to the template root):
//   UiManager, UiLayerBasic/Function/Dialog/Tips/Loading, PrefabUi   (none)
//   UILoading             version "path", info "path"  (Text)
//   UiCommonTips          tfRoot "path", tInfo "path" (Text), imgIcon "path" (Image)
//   UICustomTextGradient  topColor [r,g,b,a], bottomColor [r,g,b,a] (0..1), center 0.5
//   UiQuitConfirm         btYes "path", btNo "path"  (Button)
//   UiCommonCurrency      objCoin, objDiamond (Button), tCoin, tDiamond (Text), imgCoin, imgDiamond (Image)
// The battle's result screens:
//   UiGameWin      aniRoot, tfNext, objBossMission (paths); starIcon, starFx, uiGameWinItems
//                  (lists of paths); tMission, tMissionBk (Text), btRefuges, btRv, btNoThanks,
//                  btNext (Button), cgNoThanks (FadeGroup)
//   UiGameWinItem  itemType "StarLevel"|"Mission"|"HeadShot"|"Total", coin (Text path)
//   UiGameFailed   txtInfo (Text), btRestart, btRefuges (Button)
//   UiBtRefuges    redState, tfRed (paths: the back-to-refuge button's badge and its shaking part)
//   UiGuide        topText, nameText, describeText (Text), icon (Image), button (Button)
//   UiCharacterHeadPanel  tag (Image), rootCanvasGroup, describe, labels (FadeGroup), txtName, txtTalk, txtUid,
//                  textDistance (Text), tfDistance (path), describeAni (list of paths)
//   UiSceneObjHeadPanel  imgIcon (Image)
//   UiDamage       imgIcon (Image), tDamage (Text)
//   UiShootHeadDeathAni  text (Text);  UiShootHeadMsg (none)
//   UiCoinCell     target [x, y] (where the coins fly, from the screen's centre)
// The house adverts of windowed runs:
//   UiHouseAd      tTitle, tLine, tCountdown (Text), imgArt (Image), btClose, btSkip (Button)
//   UiHouseAdRect  tfBanner, tfMRec (paths: the two formats' contents)
#include "game/ui/UiComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PrefabUi.h"
#include "game/ui/UICustomTextGradient.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiBtRefuges.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "game/ui/UiCoinCell.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiGuide.h"
#include "game/ui/UiHouseAd.h"
#include "game/ui/UiHouseAdRect.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiQuitConfirm.h"
#include "game/ui/UiSceneObjHeadPanel.h"
#include "game/ui/UiShootHeadMsg.h"

void RegisterUiComponentTypes() {
  using engine::ComponentRegistry;
  using engine::TemplateParams;
  ComponentRegistry::addSimple<UiManager>("UiManager");
  ComponentRegistry::addSimple<UiLayerBasic>("UiLayerBasic");
  ComponentRegistry::addSimple<UiLayerFunction>("UiLayerFunction");
  ComponentRegistry::addSimple<UiLayerDialog>("UiLayerDialog");
  ComponentRegistry::addSimple<UiLayerTips>("UiLayerTips");
  ComponentRegistry::addSimple<UiLayerLoading>("UiLayerLoading");
  ComponentRegistry::addSimple<PrefabUi>("PrefabUi");

  ComponentRegistry::add("UICustomTextGradient", [](TemplateParams& p) {
    auto c = std::make_unique<UICustomTextGradient>();
    c->topColor = engine::Color32::fromFloat(p.vec4("topColor", c->topColor.toFloat(), true));
    c->bottomColor = engine::Color32::fromFloat(p.vec4("bottomColor", c->bottomColor.toFloat(), true));
    c->center = p.number("center", c->center);
    return c;
  });
  ComponentRegistry::add("UILoading", [](TemplateParams& p) {
    auto c = std::make_unique<UILoading>();
    p.link(c->version, "version");
    p.link(c->info, "info");
    return c;
  });
  ComponentRegistry::add("UiQuitConfirm", [](TemplateParams& p) {
    auto c = std::make_unique<UiQuitConfirm>();
    p.link(c->btYes, "btYes");
    p.link(c->btNo, "btNo");
    return c;
  });
  ComponentRegistry::add("UiCommonCurrency", [](TemplateParams& p) {
    auto c = std::make_unique<UiCommonCurrency>();
    p.link(c->objCoin, "objCoin");
    p.link(c->objDiamond, "objDiamond");
    p.link(c->tCoin, "tCoin");
    p.link(c->tDiamond, "tDiamond");
    p.link(c->imgCoin, "imgCoin");
    p.link(c->imgDiamond, "imgDiamond");
    return c;
  });
  ComponentRegistry::add("UiCommonTips", [](TemplateParams& p) {
    auto c = std::make_unique<UiCommonTips>();
    c->tfRoot = p.path("tfRoot");
    p.link(c->tInfo, "tInfo");
    p.link(c->imgIcon, "imgIcon");
    return c;
  });

  ComponentRegistry::add("UiGameWin", [](TemplateParams& p) {
    auto c = std::make_unique<UiGameWin>();
    c->aniRoot = p.path("aniRoot");
    c->tfNext = p.path("tfNext");
    c->objBossMission = p.path("objBossMission");
    p.linkList(c->starIcon, "starIcon");
    p.linkList(c->starFx, "starFx");
    p.linkList(c->uiGameWinItems, "uiGameWinItems");
    p.link(c->tMission, "tMission");
    p.link(c->tMissionBk, "tMissionBk");
    p.link(c->btRefuges, "btRefuges");
    p.link(c->btRv, "btRv");
    p.link(c->btNoThanks, "btNoThanks");
    p.link(c->btNext, "btNext");
    p.link(c->cgNoThanks, "cgNoThanks");
    return c;
  });
  ComponentRegistry::add("UiGameWinItem", [](TemplateParams& p) {
    auto c = std::make_unique<UiGameWinItem>();
    // In EGameWinItemType order.
    constexpr const char* kItems[] = {"StarLevel", "Mission", "HeadShot", "Total"};
    c->itemType = p.choice("itemType", EGameWinItemType::Mission, kItems);
    p.link(c->coin, "coin");
    return c;
  });
  ComponentRegistry::add("UiGameFailed", [](TemplateParams& p) {
    auto c = std::make_unique<UiGameFailed>();
    p.link(c->txtInfo, "txtInfo");
    p.link(c->btRestart, "btRestart");
    p.link(c->btRefuges, "btRefuges");
    return c;
  });
  ComponentRegistry::add("UiBtRefuges", [](TemplateParams& p) {
    auto c = std::make_unique<UiBtRefuges>();
    c->redState = p.path("redState");
    c->tfRed = p.path("tfRed");
    return c;
  });
  ComponentRegistry::add("UiGuide", [](TemplateParams& p) {
    auto c = std::make_unique<UiGuide>();
    p.link(c->topText, "topText");
    p.link(c->nameText, "nameText");
    p.link(c->describeText, "describeText");
    p.link(c->icon, "icon");
    p.link(c->button, "button");
    return c;
  });
  ComponentRegistry::add("UiCharacterHeadPanel", [](TemplateParams& p) {
    auto c = std::make_unique<UiCharacterHeadPanel>();
    p.link(c->_tag, "tag");
    p.link(c->_rootCanvasGroup, "rootCanvasGroup");
    p.link(c->_describe, "describe");
    p.link(c->_labels, "labels");
    p.link(c->txtName, "txtName");
    p.link(c->txtTalk, "txtTalk");
    p.link(c->txtUid, "txtUid");
    p.link(c->_textDistance, "textDistance");
    c->_tfDistance = p.path("tfDistance");
    p.linkList(c->describeAni, "describeAni");
    return c;
  });
  ComponentRegistry::add("UiSceneObjHeadPanel", [](TemplateParams& p) {
    auto c = std::make_unique<UiSceneObjHeadPanel>();
    p.link(c->imgIcon, "imgIcon");
    return c;
  });
  ComponentRegistry::add("UiDamage", [](TemplateParams& p) {
    auto c = std::make_unique<UiDamage>();
    p.link(c->imgIcon, "imgIcon");
    p.link(c->tDamage, "tDamage");
    return c;
  });
  ComponentRegistry::add("UiShootHeadDeathAni", [](TemplateParams& p) {
    auto c = std::make_unique<UiShootHeadDeathAni>();
    p.link(c->_text, "text");
    return c;
  });
  ComponentRegistry::addSimple<UiShootHeadMsg>("UiShootHeadMsg");
  ComponentRegistry::add("UiHouseAd", [](TemplateParams& p) {
    auto c = std::make_unique<UiHouseAd>();
    p.link(c->tTitle, "tTitle");
    p.link(c->tLine, "tLine");
    p.link(c->tCountdown, "tCountdown");
    p.link(c->imgArt, "imgArt");
    p.link(c->btClose, "btClose");
    p.link(c->btSkip, "btSkip");
    return c;
  });
  ComponentRegistry::add("UiHouseAdRect", [](TemplateParams& p) {
    auto c = std::make_unique<UiHouseAdRect>();
    c->tfBanner = p.path("tfBanner");
    c->tfMRec = p.path("tfMRec");
    return c;
  });
  ComponentRegistry::add("UiCoinCell", [](TemplateParams& p) {
    auto c = std::make_unique<UiCoinCell>();
    c->target = p.vec2("target", c->target);
    return c;
  });
}
