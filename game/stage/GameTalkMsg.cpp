/*
 * Alternates between a random wait and a spoken line, with all of its state static. StartTalk
 * picks the wait, Step counts it down and shows the line, and a delayed action calls StartTalk
 * again when the line is over.
 */
#include "game/stage/GameTalkMsg.h"

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/LdCenter.h"
#include "game/flow/FlowEvents.h"

namespace {
int TalkMin() { return LdCenter::LdConfig ? LdCenter::LdConfig->talkMin : 0; }
int TalkMax() { return LdCenter::LdConfig ? LdCenter::LdConfig->talkMax : 0; }
int TalkDuration() { return LdCenter::LdConfig ? LdCenter::LdConfig->talkDuration : 0; }
}  // namespace

void GameTalkMsg::PrefabEvent() {
  AddEvent<EGameEvent::GameFsmBattling>(EventSystemEx::EventHandler::Static<&GameTalkMsg::StartTalk>());
  AddEvent<EGameEvent::GameFsmBattleEnd>(EventSystemEx::EventHandler::Static<&GameTalkMsg::StopTalk>());
}

void GameTalkMsg::PrefabUpdate() { Step(engine::Time::deltaTime()); }

void GameTalkMsg::StartTalk() {
  isRun = true;
  const int lo = TalkMin(), hi = TalkMax();
  // rangeInt leaves out its upper bound, so 5 and 8 give 5, 6 or 7; when the bounds do not form a
  // range, the lower one is used.
  timeDown = static_cast<float>(hi > lo ? engine::Random::rangeInt(lo, hi) : lo);
}

void GameTalkMsg::StopTalk() {
  isRun = false;
  ++_cycle;  // a restart already waiting belongs to the stopped cycle
}

void GameTalkMsg::Step(float dt) {
  if (!isRun) return;
  timeDown -= dt;
  if (timeDown > 0.f) return;
  // Stays off while the line shows, so the countdown rests until the queued StartTalk.
  isRun = false;
  CharacterNpc* z = CharacterMsg::GetRandomZombie();
  if (!z) return;
  const int duration = TalkDuration();
  z->ShowTalk(static_cast<float>(duration));
  const uint64_t cycle = _cycle;
  MainTaskProcessor::AppendOneAction(
      [cycle] {
        // If StopTalk ran meanwhile, _cycle went from, say, 3 to 4, and the captured 3 no longer
        // matches.
        if (cycle == _cycle) StartTalk();
      },
      static_cast<float>(duration));
}
