#include "game/ui/UiSightBase.h"

void UiSightBase::PrefabEvent() {
  PrefabUi::PrefabEvent();
  AddEventEx<&UiSightBase::EsSyncResetBullets>(EGameEvent::SyncRestBullets, this);
  AddEventEx<&UiSightBase::EsSyncBullets>(EGameEvent::SyncBullets, this);
}

void UiSightBase::EsSyncResetBullets(IEventData& data) {
  auto& e = static_cast<EdBulletMax&>(data);
  _maxBullets = e.MaxBullets;
  _curBullets = e.CurBullets;
}

void UiSightBase::EsSyncBullets(IEventData& data) { _curBullets = static_cast<EventInt&>(data).Value; }
