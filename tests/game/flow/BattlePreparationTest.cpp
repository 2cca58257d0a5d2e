#include "game/flow/BattlePreparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/persist/AtomicFile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtGuns.h"
#include "game/flow/GameFsm.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabMusic.h"
#include "game/pool/PrefabPool.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {
bool HasTemplate(const BattlePreparation::Need& n) {
  return engine::AtomicFile::exists(engine::Template::contentDir() + "/" + std::string(PoolManagerBase::GetPrefabPath(n.key, n.type)) +
                                    ".json");
}
// The sounds and screens a gun may lack: its reload is one of several kinds, and guns without
// a reticle of their own have no sight screen.
bool MayBeMissing(const std::string& key) { return key.find("reload") != std::string::npos || key.rfind("pkUi_Aim", 0) == 0; }

// Labels of the world with a printable character not yet in the glyph atlas at their size
// (asking for the glyphs draws the missing ones: the atlas changes).
int LabelsStillToDraw(engine::World& world) {
  std::vector<engine::Text*> texts;
  world.persistentRoot().getComponentsInChildren(texts);
  world.sceneRoot().getComponentsInChildren(texts);
  int cold = 0;
  for (engine::Text* t : texts) {
    const uint64_t version = engine::Fonts::atlas().version();
    for (char32_t c = U' '; c <= U'~'; ++c) engine::Fonts::atlasGlyph(engine::Fonts::resolve(t->fontStyle(), c, t->pixelSize()));
    cold += engine::Fonts::atlas().version() != version;
  }
  return cold;
}

// The held gun's needs are made in their pools, free and loaded; returns how many were checked.
int CheckHeldGunsNeeds(const char* when) {
  int checked = 0;
  for (const auto& n : BattlePreparation::Needs(MissionModel::WeaponId(), -1, 0)) {
    if (!HasTemplate(n)) continue;
    const PrefabPool* pool = PoolManagerBase::GetPool(PoolManagerBase::GetPrefabPath(n.key, n.type));
    EXPECT_NE(pool, nullptr) << when << ": " << n.key;
    if (!pool) continue;
    EXPECT_GE(static_cast<int>(pool->InstanceCount()), n.count) << when << ": " << n.key;
    for (size_t i = 0; i < pool->UnUseCount(); ++i) EXPECT_TRUE(pool->UnUseAt(i)->IsLoaded()) << when << ": " << n.key;
    ++checked;
  }
  return checked;
}
}  // namespace

// Preparing a battle makes what the battle will ask for only if the names match the content:
// a renamed template would silently leave its pool cold.
TEST(BattlePreparationTest, EveryGunsNeedsNameItsTemplates) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));  // the tables are read on the way
  ASSERT_FALSE(DtGuns::Datum().empty());
  for (const auto& [id, gun] : DtGuns::Datum()) {
    int reloads = 0;
    for (const auto& n : BattlePreparation::Needs(id, -1, 2)) {
      const bool there = HasTemplate(n);
      if (n.key.find("reload") != std::string::npos) reloads += there;
      if (!MayBeMissing(n.key)) {
        EXPECT_TRUE(there) << "gun " << id << ": no template " << PoolManagerBase::GetPrefabPath(n.key, n.type);
      }
    }
    EXPECT_GT(reloads, 0) << "gun " << id << " has no reload sound";
  }
}

// The held gun, its rounds, their effects and the damage numbers are made at start-up, before
// the hub shows; a battle entered the ordinary way, through the stage's placement, finds them
// still there, free and loaded.
TEST(BattlePreparationTest, EnteringABattleLeavesWhatItUsesReadyInThePools) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  ASSERT_GT(MissionModel::WeaponId(), 0);
  EXPECT_GT(CheckHeldGunsNeeds("at the hub"), 10);
  GameFsm::LoadScene();
  ASSERT_TRUE(game.RunUntilState("BattleEnter", 900));
  EXPECT_GT(CheckHeldGunsNeeds("at the battle"), 10);
}

// The labels' glyphs are drawn under covers: those of every screen made at start-up (the
// battle's among them) before the hub shows, the rest while the stage loads. The first battle
// draws none into the glyph atlas as its numbers and talk lines appear.
TEST(BattlePreparationTest, LabelsHaveTheirGlyphsBeforeTheHubAndTheBattle) {
  engine::Fonts::resetAtlas();  // as a fresh start (other tests drew into it)
  GameHarness game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  EXPECT_EQ(LabelsStillToDraw(game.engine().world()), 0) << "labels made at start-up";
  GameFsm::LoadScene();
  ASSERT_TRUE(game.RunUntilState("BattleEnter", 900));
  EXPECT_EQ(LabelsStillToDraw(game.engine().world()), 0) << "labels of the battle";
}

// The first battle's music is made under the loading cover but held: the battle asks for it as
// it starts and the loader hands it over a frame later, when a music made then would be ready
// (its pick of a clip, a random draw, stays in that frame). It plays, and nothing else is made.
TEST(BattlePreparationTest, TheFirstBattlesMusicIsMadeAheadAndHandedOverAsTheBattleStarts) {
  GameHarness game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  GameFsm::LoadScene();
  ASSERT_TRUE(game.RunUntilState("BattleEnter", 900));
  const PrefabPool* pool = PoolManagerBase::GetPool(PoolManagerBase::GetPrefabPath("pkBgm_Scene", EPrefabType::Bgm));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->InstanceCount(), 1u);
  EXPECT_EQ(pool->HeldCount(), 1u);
  EXPECT_EQ(pool->UnUseCount(), 0u);

  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
  ASSERT_TRUE(game.RunUntilState("Battling", 600));
  EXPECT_EQ(PoolAudioMsg::CurMusic(), nullptr) << "ready only when the loader hands it over";
  game.Frames(1);
  PrefabMusic* music = PoolAudioMsg::CurMusic();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Info().PrefabName, "pkBgm_Scene");
  ASSERT_NE(music->SoundEmitter, nullptr);
  EXPECT_TRUE(music->SoundEmitter->isPlaying());
  EXPECT_EQ(pool->InstanceCount(), 1u);
  EXPECT_EQ(pool->HeldCount(), 0u);
}
