// Parameters (all optional; node paths are relative to the template root):
//   RefugesMsg     moveTime, ambient [r,g,b], sky [r,g,b,a], fog [r,g,b], fogStart, fogEnd,
//                  light "path" (a DirectionalLight), gate, skull, zombie, board, weaponMode,
//                  rooms {"Lobby": {"pos": "path", "look": "path", "build": "path"}, ...}
//   UiRefugeLobby  btSetting, btGuns, btNoAds, btShop, btBatting, btCreatures (Button),
//                  imgWeaponIcon (Image), creaturesRed (UiRedState), objGm, tfBattle, aniRoot,
//                  tMission, tMode, tWeapon, tScene (Text: the next mission's card), tfCurrency
//   UiRedState     text "path" (Text), image "path" (Image)
//   UiGunsPanel    btExit (Button), tWeaponName, tWeaponType (Text), tfAttrs, tfWeaponTag,
//                  tfWeapons (paths: the cells are their children)
//   UiWeaponMenuCell  imgIcon1, imgIcon2 (Image), lsState (paths, in Select/UnSelect/None
//                  order), btClick (Button)
//   UiWeaponShowItem  icon, imgUseTag, imgBk, imgBorder (Image), btClick (Button)
//   UiWeaponAttrCell  imgIcon (Image), tName, tValue (Text), slCur, sldUpper (Slider)
//   UiRefugeCreatures btExit, btThreaten, btFondle, btShowDes, btCloseDes (Button), tfIcon, tfDes
//                  (paths, each with a FadeGroup), desGroup2, lock1, lock2, desRedPoint, group
//                  (paths), lock1Text, lock2Text, des1, des2, killed, name (Text)
//   ZombieDna      (none; beside a CharacterFigure of the zombie set)
//   UiRefugeCreaturesCell  bk, icon (Image), name (Text), btClick (Button), redPoint (path)
#include "game/refuge/RefugeComponentTypes.h"

#include <utility>

#include "engine/render/DirectionalLight.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiGunsPanel.h"
#include "game/refuge/UiRedState.h"
#include "game/refuge/UiRefugeCreatures.h"
#include "game/refuge/UiRefugeCreaturesCell.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/refuge/UiWeaponAttrCell.h"
#include "game/refuge/UiWeaponMenuCell.h"
#include "game/refuge/UiWeaponShowItem.h"
#include "game/refuge/ZombieDna.h"

void RegisterRefugeComponentTypes() {
  using engine::ComponentRegistry;
  using engine::TemplateParams;
  ComponentRegistry::add("UiRedState", [](TemplateParams& p) {
    auto c = std::make_unique<UiRedState>();
    p.link(c->text, "text");
    p.link(c->_image, "image");
    return c;
  });
  ComponentRegistry::add("UiRefugeLobby", [](TemplateParams& p) {
    auto c = std::make_unique<UiRefugeLobby>();
    p.link(c->btSetting, "btSetting");
    p.link(c->btGuns, "btGuns");
    p.link(c->btNoAds, "btNoAds");
    p.link(c->btShop, "btShop");
    p.link(c->btBatting, "btBatting");
    p.link(c->btCreatures, "btCreatures");
    p.link(c->imgWeaponIcon, "imgWeaponIcon");
    p.link(c->creaturesRed, "creaturesRed");
    c->objGm = p.path("objGm");
    c->tfBattle = p.path("tfBattle");
    c->aniRoot = p.path("aniRoot");
    p.link(c->tMission, "tMission");
    p.link(c->tMode, "tMode");
    p.link(c->tWeapon, "tWeapon");
    p.link(c->tScene, "tScene");
    c->tfCurrency = p.path("tfCurrency");
    return c;
  });
  ComponentRegistry::add("UiGunsPanel", [](TemplateParams& p) {
    auto c = std::make_unique<UiGunsPanel>();
    p.link(c->btExit, "btExit");
    p.link(c->tWeaponName, "tWeaponName");
    p.link(c->tWeaponType, "tWeaponType");
    c->tfAttrs = p.path("tfAttrs");
    c->tfWeaponTag = p.path("tfWeaponTag");
    c->tfWeapons = p.path("tfWeapons");
    return c;
  });
  ComponentRegistry::add("UiWeaponMenuCell", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponMenuCell>();
    p.link(c->imgIcon1, "imgIcon1");
    p.link(c->imgIcon2, "imgIcon2");
    p.linkList(c->lsState, "lsState");
    p.link(c->btClick, "btClick");
    return c;
  });
  ComponentRegistry::add("UiWeaponShowItem", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponShowItem>();
    p.link(c->icon, "icon");
    p.link(c->imgUseTag, "imgUseTag");
    p.link(c->imgBk, "imgBk");
    p.link(c->imgBorder, "imgBorder");
    p.link(c->btClick, "btClick");
    return c;
  });
  ComponentRegistry::add("UiWeaponAttrCell", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponAttrCell>();
    p.link(c->imgIcon, "imgIcon");
    p.link(c->tName, "tName");
    p.link(c->tValue, "tValue");
    p.link(c->slCur, "slCur");
    p.link(c->sldUpper, "sldUpper");
    return c;
  });
  ComponentRegistry::add("UiRefugeCreatures", [](TemplateParams& p) {
    auto c = std::make_unique<UiRefugeCreatures>();
    p.link(c->btExit, "btExit");
    p.link(c->btThreaten, "btThreaten");
    p.link(c->btFondle, "btFondle");
    p.link(c->btShowDes, "btShowDes");
    p.link(c->btCloseDes, "btCloseDes");
    c->tfIcon = p.path("tfIcon");
    c->tfDes = p.path("tfDes");
    p.link(c->tfIconGroup, "tfIcon");
    p.link(c->tfDesGroup, "tfDes");
    c->_desCanvasGroup2 = p.path("desGroup2");
    c->_lock1 = p.path("lock1");
    c->_lock2 = p.path("lock2");
    c->objDesRedPoint = p.path("desRedPoint");
    c->_group = p.path("group");
    p.link(c->_lock1Text, "lock1Text");
    p.link(c->_lock2Text, "lock2Text");
    p.link(c->_des1, "des1");
    p.link(c->_des2, "des2");
    p.link(c->textKilled, "killed");
    p.link(c->creatureNameText, "name");
    return c;
  });
  ComponentRegistry::add("UiRefugeCreaturesCell", [](TemplateParams& p) {
    auto c = std::make_unique<UiRefugeCreaturesCell>();
    p.link(c->_bk, "bk");
    p.link(c->_icon, "icon");
    p.link(c->_name, "name");
    p.link(c->_btClick, "btClick");
    c->redPoint = p.path("redPoint");
    return c;
  });
  ComponentRegistry::addSimple<ZombieDna>("ZombieDna");
  ComponentRegistry::add("RefugesMsg", [](TemplateParams& p) {
    auto c = std::make_unique<RefugesMsg>();
    c->moveTime = p.number("moveTime", c->moveTime);
    c->ambient = p.vec3("ambient", c->ambient);
    c->skyColor = p.vec4("sky", c->skyColor, true);
    c->fogColor = p.vec3("fog", c->fogColor);
    c->fogStart = p.number("fogStart", c->fogStart);
    c->fogEnd = p.number("fogEnd", c->fogEnd);
    p.link(c->hubLight, "light");
    c->_tfGate = p.path("gate");
    c->_tfSkull = p.path("skull");
    c->tfZombie = p.path("zombie");
    c->_textMission = p.path("board");
    c->_tfWeaponMode = p.path("weaponMode");
    TemplateParams rooms = p.object("rooms");
    const std::pair<const char*, ERefugeBuild> kinds[] = {{"Lobby", ERefugeBuild::Lobby},
                                                          {"Weapon", ERefugeBuild::Weapon},
                                                          {"Creatures", ERefugeBuild::Creatures},
                                                          {"Refuges", ERefugeBuild::Refuges}};
    for (auto [name, kind] : kinds) {
      if (!rooms.has(name)) continue;
      TemplateParams r = rooms.object(name);
      RefugesMsg::PosInfo info;
      info.pos = r.path("pos");
      info.lookTf = r.path("look");
      info.build = r.path("build");
      r.finish();
      c->buildInfo[kind] = info;
    }
    rooms.finish();
    return c;
  });
}
