// Sounds and music through the pools: the settings switches, one music object, sounds that
// return themselves when they finish.
#include "game/pool/PoolAudioMsg.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "game/core/EventData.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolEvents.h"
#include "game/pool/PrefabMusic.h"
#include "game/pool/PrefabSound.h"
#include "game/settings/SettingsEvents.h"
#include "tests/game/pool/PoolTestWorld.h"

namespace {

// Drives the audio through the event bus, as the settings and the game do, and reads the outcome
// from the pools by path. A pool is created by the first request for its path, so one that does
// not exist counts as 0 in both helpers.
class PoolAudioMsgTest : public PoolTestWorld {
 protected:
  static void setting(ESettingType type, bool on) { EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(type, on)); }
  static void music(const std::string& name) { EventSystemEx::Send<EGameEvent::PlayMusic>(EventString(name)); }
  static size_t inUse(const char* path) {
    PrefabPool* p = PoolManagerBase::GetPool(path);
    return p ? p->Uses().size() : 0;
  }
  // Counts parked instances as well as those in use, so it tells reuse from a newly made instance.
  static size_t instances(const char* path) {
    PrefabPool* p = PoolManagerBase::GetPool(path);
    return p ? p->InstanceCount() : 0;
  }
};

TEST_F(PoolAudioMsgTest, WithSoundOffNothingIsRequested) {
  setting(ESettingType::Sound, false);
  PoolAudioMsg::PlaySound2d("pksTestShort");
  PoolAudioMsg::PlaySound3d("pksTestShort");
  EventSystemEx::Send<EGameEvent::PlaySound>(EventString("pksTestShort"));
  // No pool at all is stronger than an empty one: the request was dropped before it reached the
  // pools.
  EXPECT_EQ(PoolManagerBase::GetPool("Prefabs/Sound/pksTestShort"), nullptr);
  setting(ESettingType::Sound, true);
  EventSystemEx::Send<EGameEvent::PlaySound>(EventString("pksTestShort"));
  // Counted without a step: an instance is in use from the moment it is requested, before it has
  // loaded.
  EXPECT_EQ(inUse("Prefabs/Sound/pksTestShort"), 1u);
}

TEST_F(PoolAudioMsgTest, AFinishedSoundReturnsItselfTheFrameAfterItStopsAndALoopNever) {
  PoolAudioMsg::PlaySound2d("pksTestShort");
  PoolAudioMsg::PlaySound3d("pksTestShort", nullptr, nullptr, true);
  step();  // both loaded (frames 1 and 2), playing
  step();
  PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Sound/pksTestShort");
  ASSERT_EQ(pool->Uses().size(), 2u);
  // Uses() is in request order, so index 0 is the flat sound and index 1 the looped one.
  auto* once = dynamic_cast<PrefabSound*>(pool->Uses()[0]->PrefabBase);
  auto* looped = dynamic_cast<PrefabSound*>(pool->Uses()[1]->PrefabBase);
  ASSERT_TRUE(once && looped);
  EXPECT_TRUE(once->SoundEmitter->isPlaying());
  EXPECT_FALSE(once->SoundEmitter->loop());
  EXPECT_TRUE(looped->SoundEmitter->loop());
  EXPECT_EQ(looped->SoundEmitter->spatialBlend(), 1.f);  // positioned
  EXPECT_EQ(once->SoundEmitter->spatialBlend(), 0.f);    // flat
  EXPECT_EQ(once->SoundEmitter->maxDistance(), 100.f);
  // The clip lasts 0.5 s = 30 frames from its start in frame 1.
  int frames = 0;
  // The bound keeps a sound that never returns itself from hanging the test.
  while (once->IsActive && frames < 100) {
    const bool wasPlaying = once->SoundEmitter->isPlaying();
    step();
    ++frames;
    if (once->IsActive) {
      // A sound may stay active for the one step in which it stops, but not for another: if it was
      // silent before the step and is still active after it, it was returned too late.
      EXPECT_TRUE(wasPlaying || once->SoundEmitter->isPlaying());
    }
  }
  EXPECT_FALSE(once->IsActive);
  // One of the clip's 30 frames went by while the second sound loaded, and the return comes a
  // frame after the stop, so about 30 steps are left. The range allows a little either way.
  EXPECT_GE(frames, 27);
  EXPECT_LE(frames, 31);
  EXPECT_EQ(once->node().parent(), PoolAudioMsg::TfUnUse());
  // 120 steps are 2 s, four lengths of the clip, so the looped sound would long have ended if it
  // did not loop.
  step(120);
  EXPECT_TRUE(looped->IsActive);
  EXPECT_EQ(pool->Uses().size(), 1u);
}

TEST_F(PoolAudioMsgTest, PositionedSoundsDefaultToTheGameStateNode) {
  // A positioned sound requested without a parent must end up under the node of this name.
  engine::Node* fsm = world->persistentRoot().createChild("GameFsm");
  PoolAudioMsg::PlaySound3d("pksTestShort");
  PoolAudioMsg::PlaySound3d("");  // an empty key plays nothing
  step();
  PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Sound/pksTestShort");
  ASSERT_EQ(pool->Uses().size(), 1u);
  EXPECT_EQ(pool->Uses()[0]->PrefabInstance->parent(), fsm);
}

TEST_F(PoolAudioMsgTest, ASoundTemplateWithoutEmitterGetsOne) {
  PoolAudioMsg::PlaySound2d("pksTestBare");
  step();
  PrefabPool* pool = PoolManagerBase::GetPool("Prefabs/Sound/pksTestBare");
  // With no clip the sound may already have returned itself, so the instances are counted, not the
  // uses, and the line below looks in both lists.
  ASSERT_EQ(pool->InstanceCount(), 1u);
  // Default component PrefabSound with an added emitter and no clip: it stops at once.
  auto* s = dynamic_cast<PrefabSound*>(pool->Uses().empty() ? pool->UnUseAt(0)->PrefabBase : pool->Uses()[0]->PrefabBase);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->SoundEmitter, nullptr);
  step();
  EXPECT_FALSE(s->IsActive);
}

TEST_F(PoolAudioMsgTest, MusicIsOffUntilSwitchedOnAndTheSameMusicKeepsPlaying) {
  music("Refuge");
  step(2);
  EXPECT_EQ(instances("Prefabs/Bgm/pkBgm_Refuge"), 0u);  // music starts off
  // The request is remembered although nothing plays, and switching music on then starts it
  // without a new request.
  EXPECT_EQ(PoolAudioMsg::MusicName(), "pkBgm_Refuge");
  setting(ESettingType::Music, true);
  step();
  PrefabMusic* m = PoolAudioMsg::CurMusic();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->SoundEmitter->loop());
  EXPECT_EQ(m->SoundEmitter->channel(), engine::AudioChannel::Music);
  // The volume is a product of two factors, 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(m->SoundEmitter->volume(), 0.6f * 0.5f);
  step(30);
  const float played = m->SoundEmitter->time();
  EXPECT_GT(played, 0.4f);
  music("Refuge");
  step();
  EXPECT_EQ(PoolAudioMsg::CurMusic(), m);
  // A restart would leave the time near one frame, about 0.017 s, well below the 0.4 s already
  // played.
  EXPECT_GT(m->SoundEmitter->time(), played);  // not restarted
  EXPECT_EQ(instances("Prefabs/Bgm/pkBgm_Refuge"), 1u);
}

TEST_F(PoolAudioMsgTest, SwitchingMusicOffReturnsItAndOnReplaysTheLastRequestFromItsStart) {
  setting(ESettingType::Music, true);
  music("Refuge");
  step(20);
  PrefabMusic* m = PoolAudioMsg::CurMusic();
  ASSERT_NE(m, nullptr);
  setting(ESettingType::Music, false);
  // No step in between: switching off stops and returns the music within the event itself.
  EXPECT_EQ(PoolAudioMsg::CurMusic(), nullptr);
  EXPECT_FALSE(m->IsActive);
  EXPECT_FALSE(m->SoundEmitter->isPlaying());
  music("Scene");  // requested while off: remembered, not played
  step(2);
  EXPECT_EQ(instances("Prefabs/Bgm/pkBgm_Scene"), 0u);
  setting(ESettingType::Music, true);
  step();
  PrefabMusic* now = PoolAudioMsg::CurMusic();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->Info().PrefabName, "pkBgm_Scene");
  // Less than three frames into the music, so it began at its start and not where the other one
  // was cut off.
  EXPECT_LT(now->SoundEmitter->time(), 0.05f);
  EXPECT_EQ(inUse("Prefabs/Bgm/pkBgm_Refuge"), 0u);
}

TEST_F(PoolAudioMsgTest, ANewMusicReplacesTheOldOneAndAtMostOneExists) {
  setting(ESettingType::Music, true);
  music("Refuge");
  music("Scene");  // before Refuge has even loaded
  // The loader makes one instance per frame, so four frames are enough for both requests to arrive
  // if the first had not been given up.
  step(4);
  EXPECT_EQ(inUse("Prefabs/Bgm/pkBgm_Refuge") + inUse("Prefabs/Bgm/pkBgm_Scene"), 1u);
  ASSERT_NE(PoolAudioMsg::CurMusic(), nullptr);
  EXPECT_EQ(PoolAudioMsg::CurMusic()->Info().PrefabName, "pkBgm_Scene");
  music("Refuge");
  step();
  EXPECT_EQ(inUse("Prefabs/Bgm/pkBgm_Refuge"), 1u);
  EXPECT_EQ(inUse("Prefabs/Bgm/pkBgm_Scene"), 0u);
  // Switched off while the music is still loading: it never plays.
  PoolAudioMsg::RemoveMusic();
  music("Scene");
  setting(ESettingType::Music, false);
  step(3);
  EXPECT_EQ(inUse("Prefabs/Bgm/pkBgm_Scene"), 0u);
  EXPECT_EQ(PoolAudioMsg::CurMusic(), nullptr);
}

TEST_F(PoolAudioMsgTest, OtherSettingsAreIgnoredAndSoundOffLetsPlayingSoundsFinish) {
  // Looped, so it cannot end by itself: if it leaves the pool's uses, the switch took it away.
  PoolAudioMsg::PlaySound2d("pksTestShort", nullptr, nullptr, true);
  step();
  setting(ESettingType::Shadow, false);
  setting(ESettingType::Sound, false);
  EXPECT_FALSE(PoolAudioMsg::SoundOn());
  // 60 frames are 1 s, two lengths of the clip.
  step(60);
  EXPECT_EQ(inUse("Prefabs/Sound/pksTestShort"), 1u);  // still looping
  PoolAudioMsg::PlayButton();
  // The button sound obeys the same switch: its pool is never created.
  EXPECT_EQ(PoolManagerBase::GetPool("Prefabs/Sound/pk_button"), nullptr);
}

}  // namespace
