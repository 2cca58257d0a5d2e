/*
 * Copies the reported magazine size and bullets left into statics that the scope layers share; the
 * handlers are virtual, so a layer can redraw after the copy.
 */
#include "game/ui/UiSightBase.h"
#include "game/weapons/WeaponsEvents.h"

void UiSightBase::PrefabEvent() {
  PrefabUi::PrefabEvent();
  AddEventEx<EGameEvent::SyncRestBullets, &UiSightBase::EsSyncResetBullets>(this);
  AddEventEx<EGameEvent::SyncBullets, &UiSightBase::EsSyncBullets>(this);
}

void UiSightBase::EsSyncResetBullets(const EdBulletMax& data) {
  const auto& e = data;
  _maxBullets = e.MaxBullets;
  _curBullets = e.CurBullets;
}

void UiSightBase::EsSyncBullets(const EventInt& data) { _curBullets = data.Value; }
