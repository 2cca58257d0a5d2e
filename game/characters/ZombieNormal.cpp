/*
 * Prepares a zombie in two stages: waking binds its state handlers, and each enabling picks the
 * skin and a fresh body scale.
 */
#include "game/characters/ZombieNormal.h"

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/ZombieFsm.h"

void ZombieNormal::PrefabAwake() {
  CharacterType = ECharacterType::ZombieNormal;
  ZombieBase::PrefabAwake();
  // Set again so that the type holds whatever the base call did.
  CharacterType = ECharacterType::ZombieNormal;
  if (Ani) BindZombieFsm(*this, *Ani);
}

void ZombieNormal::PrefabEnable() {
  ZombieBase::PrefabEnable();
  SetSkinned(EditorStageObjData ? EditorStageObjData->id : -1);
  if (_figure) _figure->SetBodyScale(engine::Random::range(0.93f, 1.07f));
}

void ZombieNormal::SetSkinned(int id) {
  if (!_figure) return;
  const int index = id < 0 ? 0 : id;
  _figure->ShowSkin(index);
  // Read after ShowSkin, so the head point and colliders follow the skin shown.
  _curSkinned = _figure->CurSkin();
  tfHeadLock = _figure->HeadLock();
  RegisterTargetColliders();
}

void ZombieNormal::CreateUiHeadPanel() {
  if (!UiCharacterHeadPanel && CreateHeadPanelHook) CreateHeadPanelHook(*this);
}
