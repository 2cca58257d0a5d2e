// Sprites by atlas and name: every sprite the screens ask for exists, missing ones yield none.
#include "game/pool/AtlasManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlases.h"

namespace {

class AtlasManagerTest : public ::testing::Test {
 protected:
  // Both hold static state that outlives a test, so each test starts with no atlas loaded by the
  // one before it.
  void TearDown() override {
    AtlasManager::ResetForTests();
    engine::SpriteAtlases::clear();
  }
};

TEST_F(AtlasManagerTest, EverySpriteTheScreensNameExists) {
  struct Case {
    EAtlasType atlas;
    const char* sprite;
  } cases[] = {
      {EAtlasType::WeaponIcon, "101"},
      {EAtlasType::WeaponIcon, "get301"},
      {EAtlasType::UiWeapon, "DAMAGE"},
      {EAtlasType::UiWeapon, "ZOOM-IN SPEED"},
      {EAtlasType::UiWeapon, "101_102"},
      {EAtlasType::Shop, "shop_frame_purple"},
      {EAtlasType::Shop, "shop_img_gem_3"},
      {EAtlasType::UiCommonAtlas, "btn_icon_ad"},
      {EAtlasType::UiCommonAtlas, "character_lv_bar_green"},
      {EAtlasType::UiCommonAtlas, "ObjIconStronghold"},
      {EAtlasType::CreaturesIcon, "Lock"},
      {EAtlasType::CreaturesIcon, "1"},
      {EAtlasType::WeaponAim, "GunSmallSight3"},
  };
  for (const auto& c : cases) {
    const engine::Sprite* s = AtlasManager::GetSprite(c.atlas, c.sprite);
    // Fatal, because the next lines read through the pointer; the first missing sprite ends the
    // test and is named by atlas and sprite.
    ASSERT_NE(s, nullptr) << AtlasTypeName(c.atlas) << "/" << c.sprite;
    EXPECT_GT(s->width, 0);
    EXPECT_EQ(s->name, c.sprite);
  }
  // An unknown name in a real atlas and an atlas value outside the enum both give null, with no
  // exception.
  EXPECT_EQ(AtlasManager::GetSprite(EAtlasType::WeaponIcon, "999"), nullptr);
  EXPECT_EQ(AtlasManager::GetSprite(static_cast<EAtlasType>(42), "x"), nullptr);
}

TEST_F(AtlasManagerTest, CurrencyIcons) {
  EXPECT_EQ(AtlasManager::GetCurrencyIcon(ECurrencyType::Gold)->name, "top_status_icon_gold");
  EXPECT_EQ(AtlasManager::GetCurrencyIcon(ECurrencyType::Gem)->name, "top_status_icon_gem");
  EXPECT_EQ(AtlasManager::GetCurrencyIcon(ECurrencyType::Ads)->name, "btn_icon_ad");
  // A currency may be valid and still have no icon, so callers must expect null here. A value
  // outside the enum, as on the next line, throws instead.
  EXPECT_EQ(AtlasManager::GetCurrencyIcon(ECurrencyType::Usd), nullptr);
  EXPECT_THROW(AtlasManager::GetCurrencyIcon(static_cast<ECurrencyType>(7)), std::invalid_argument);
}

}  // namespace
