// Parameters (all optional; node paths are relative to the template root):
//   UiWeaponUpgradePanel  btClose (Button), uiWeaponParts (UiWeaponParts), tfAttrCells (path: the
//                  cells are its children), aniRoot (path: the animated children), tfCurrency
//   UiWeaponParts  tCoin, tTitle, tInfo (Text), imgIcon, imgRight (Image), btClick (Button),
//                  cgCanUp, cgUnUp, cgUpInfo (FadeGroup)
//   UiWeaponUpgradeCell  objUpCoin, objUpFree, objRight, objUpInfo (paths), slCur, slNext (Slider),
//                  imgIcon (Image), tName, tUpValue, tPrice (Text), btCoin, btFree (Button)
//   ObjWeaponUpgrade  backgroundColor [r,g,b,a], tfLook, tfPos, tfRoot (paths)
//   UiGetWeapon    gunName, tTitle (Text), icon1, icon2 (Image), btOk (Button), aniRoot (path)
//   UiTestShopCanvas  btExit (Button), aniRoot, tfCurrency (paths)
//   UiShopItem     shopType "ShopGold"|"ShopGem", itemIndex (its offer), txtNumber, txtPrice (Text),
//                  imgCurrency, imgIcon (Image), objGood, objBestValue (paths); the node's own
//                  Image (frame) and Button
//   UiShopItemTemp shotType "ShopGold"|"ShopGem"|"ShopCurrency", tNumber (Text); the node's Button
#include "game/ui/UiWeaponComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/ObjWeaponUpgrade.h"
#include "game/ui/UiGetWeapon.h"
#include "game/ui/UiShopItem.h"
#include "game/ui/UiShopItemTemp.h"
#include "game/ui/UiTestShopCanvas.h"
#include "game/ui/UiWeaponParts.h"
#include "game/ui/UiWeaponUpgradeCell.h"
#include "game/ui/UiWeaponUpgradePanel.h"

void RegisterWeaponUiComponentTypes() {
  using engine::ComponentRegistry;
  using engine::TemplateParams;
  ComponentRegistry::add("UiWeaponUpgradePanel", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponUpgradePanel>();
    p.link(c->btClose, "btClose");
    p.link(c->uiWeaponParts, "uiWeaponParts");
    c->tfAttrCells = p.path("tfAttrCells");
    c->aniRoot = p.path("aniRoot");
    c->tfCurrency = p.path("tfCurrency");
    return c;
  });
  ComponentRegistry::add("UiWeaponParts", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponParts>();
    p.link(c->tCoin, "tCoin");
    p.link(c->tTitle, "tTitle");
    p.link(c->tInfo, "tInfo");
    p.link(c->imgIcon, "imgIcon");
    p.link(c->imgRight, "imgRight");
    p.link(c->btClick, "btClick");
    p.link(c->cgCanUp, "cgCanUp");
    p.link(c->cgUnUp, "cgUnUp");
    p.link(c->cgUpInfo, "cgUpInfo");
    return c;
  });
  ComponentRegistry::add("UiWeaponUpgradeCell", [](TemplateParams& p) {
    auto c = std::make_unique<UiWeaponUpgradeCell>();
    c->objUpCoin = p.path("objUpCoin");
    c->objUpFree = p.path("objUpFree");
    c->objRight = p.path("objRight");
    c->objUpInfo = p.path("objUpInfo");
    p.link(c->slCur, "slCur");
    p.link(c->slNext, "slNext");
    p.link(c->imgIcon, "imgIcon");
    p.link(c->tName, "tName");
    p.link(c->tUpValue, "tUpValue");
    p.link(c->tPrice, "tPrice");
    p.link(c->btCoin, "btCoin");
    p.link(c->btFree, "btFree");
    return c;
  });
  ComponentRegistry::add("ObjWeaponUpgrade", [](TemplateParams& p) {
    auto c = std::make_unique<ObjWeaponUpgrade>();
    c->backgroundColor = p.vec4("backgroundColor", c->backgroundColor, true);
    c->tfLook = p.path("tfLook");
    c->tfPos = p.path("tfPos");
    c->tfRoot = p.path("tfRoot");
    return c;
  });
  ComponentRegistry::add("UiGetWeapon", [](TemplateParams& p) {
    auto c = std::make_unique<UiGetWeapon>();
    p.link(c->gunName, "gunName");
    p.link(c->tTitle, "tTitle");
    p.link(c->icon1, "icon1");
    p.link(c->icon2, "icon2");
    p.link(c->btOk, "btOk");
    c->aniRoot = p.path("aniRoot");
    return c;
  });
  constexpr const char* kShopTypes[] = {"ShopGold", "ShopGem", "ShopCurrency"};
  ComponentRegistry::add("UiShopItem", [kShopTypes](TemplateParams& p) {
    auto c = std::make_unique<UiShopItem>();
    c->shopType = p.choice("shopType", EShopType::ShopGold, kShopTypes);
    c->itemIndex = static_cast<int32_t>(p.number("itemIndex", 0.f));
    p.link(c->txtNumber, "txtNumber");
    p.link(c->txtPrice, "txtPrice");
    p.link(c->imgCurrency, "imgCurrency");
    p.link(c->imgIcon, "imgIcon");
    c->objGood = p.path("objGood");
    c->objBestValue = p.path("objBestValue");
    UiShopItem* raw = c.get();
    p.context().afterBuild([raw] {
      raw->imgBk = raw->node().getComponent<engine::Image>();
      raw->btBuy = raw->node().getComponent<engine::Button>();
    });
    return c;
  });
  ComponentRegistry::add("UiShopItemTemp", [kShopTypes](TemplateParams& p) {
    auto c = std::make_unique<UiShopItemTemp>();
    c->shotType = p.choice("shotType", EShopType::ShopGold, kShopTypes);
    p.link(c->tNumber, "tNumber");
    UiShopItemTemp* raw = c.get();
    p.context().afterBuild([raw] { raw->btItem = raw->node().getComponent<engine::Button>(); });
    return c;
  });
  ComponentRegistry::add("UiTestShopCanvas", [](TemplateParams& p) {
    auto c = std::make_unique<UiTestShopCanvas>();
    p.link(c->btExit, "btExit");
    c->aniRoot = p.path("aniRoot");
    c->tfCurrency = p.path("tfCurrency");
    return c;
  });
}
