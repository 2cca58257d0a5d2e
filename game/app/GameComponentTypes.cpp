#include "game/app/GameComponentTypes.h"

#include "engine/audio/AudioComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/ads/AdsComponentTypes.h"
#include "game/battle/BattleComponentTypes.h"
#include "game/camera/CameraComponentTypes.h"
#include "game/characters/CharactersComponentTypes.h"
#include "game/input/InputComponentTypes.h"
#include "game/pool/PoolComponentTypes.h"
#include "game/refuge/RefugeComponentTypes.h"
#include "game/settings/SettingsComponentTypes.h"
#include "game/stage/StageComponentTypes.h"
#include "game/ui/UiBattleComponentTypes.h"
#include "game/ui/UiComponentTypes.h"
#include "game/ui/UiWeaponComponentTypes.h"
#include "game/weapons/WeaponsComponentTypes.h"

void RegisterGameComponentTypes() {
  // The engine modules that install no hooks register their types here (physics, navigation
  // and the UI system register theirs when installed).
  engine::registerAudioComponents();
  engine::registerRenderComponents();
  // One call per game folder, in any order: type names are unique across folders.
  RegisterPoolComponentTypes();
  RegisterUiComponentTypes();
  RegisterBattleUiComponentTypes();
  RegisterWeaponUiComponentTypes();
  RegisterCameraComponentTypes();
  RegisterInputComponentTypes();
  RegisterWeaponsComponentTypes();
  RegisterStageComponentTypes();
  RegisterSettingsComponentTypes();
  RegisterRefugeComponentTypes();
  RegisterAdsComponentTypes();
  RegisterCharactersComponentTypes();
  RegisterBattleComponentTypes();
}
