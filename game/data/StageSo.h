// StageSo: the authored definition of one stage — game mode, weapon type, scene, lighting
// and fog, where the player stands and how far the view turns, and where zombies, refugees,
// stage items, scene items and zombie spawn points are placed. One asset per stage at
// "GameDataSo/DataTable/Stage/<n>" (AssetSoMgr::GetStage). Every field has its default.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/Math.h"
#include "game/battle/EGameModeType.h"
#include "game/core/EventData.h"
#include "game/data/ESceneTag.h"
#include "game/data/LocalDataSoBase.h"
#include "game/weapons/EWeaponType.h"

// Placement of one stage object; also the create data of the object it places. The id is
// the row of the object's table (a refugee's character row, a stage item's row, a scene
// item's number); zombies get theirs when the stage loads.
struct EditorStageObjData : IEventData {
  int32_t id = 0;
  engine::Vec3 birthPos{0.f};
  engine::Quat birthRotation{1.f, 0.f, 0.f, 0.f};
  template <typename V> void Visit(V& v) {
    v("id", id);
    v("birthPos", birthPos);
    v("birthRotation", birthRotation);
  }
};

// A zombie spawn point; the inherited id is the scene item number of its template.
struct SpawnInfo : EditorStageObjData {
  int32_t Id = 0;
  engine::Vec3 BirthPos{0.f};
  int32_t Count = 0;
  float BirthTime = 0.f;
  template <typename V> void Visit(V& v) {
    EditorStageObjData::Visit(v);
    v("Id", Id);
    v("BirthPos", BirthPos);
    v("Count", Count);
    v("BirthTime", BirthTime);
  }
};

// The view's turning limits in degrees.
struct PlayerAngleOffset {
  float Up = 0.f, Down = 0.f, Left = 0.f, Right = 0.f;
  template <typename V> void Visit(V& v) {
    v("Up", Up);
    v("Down", Down);
    v("Left", Left);
    v("Right", Right);
  }
};

// Not read by the game.
struct PlayerLimitAngle {
  engine::Vec2 Up{0.f}, Down{0.f}, Left{0.f}, Right{0.f};
  template <typename V> void Visit(V& v) {
    v("Up", Up);
    v("Down", Down);
    v("Left", Left);
    v("Right", Right);
  }
};

struct StagePlayerTfInfo {
  engine::Vec3 PlayerBirthPos{0.f};  // the firing position
  engine::Vec2 WeaponRotation{0.f};  // the view's starting rotation (x, y degrees)
  ::PlayerAngleOffset PlayerAngleOffset;
  PlayerLimitAngle LimitAngle;
  template <typename V> void Visit(V& v) {
    v("PlayerBirthPos", PlayerBirthPos);
    v("WeaponRotation", WeaponRotation);
    v("PlayerAngleOffset", PlayerAngleOffset);
    v("LimitAngle", LimitAngle);
  }
};

struct SceneLightInfo {
  engine::Vec4 Color{0.f};  // RGBA
  engine::Vec3 Angle{0.f};  // the light's rotation (Euler degrees)
  float Intensity = 0.f;
  template <typename V> void Visit(V& v) {
    v("Color", Color);
    v("Angle", Angle);
    v("Intensity", Intensity);
  }
};

struct SceneFogInfo {
  engine::Vec4 SceneColor{0.f};  // flat ambient colour
  engine::Vec4 FogColor{0.f};
  float FogStart = 0.f;  // where linear fog begins
  float FogEnd = 0.f;    // where it is full
  template <typename V> void Visit(V& v) {
    v("SceneColor", SceneColor);
    v("FogColor", FogColor);
    v("FogStart", FogStart);
    v("FogEnd", FogEnd);
  }
};

// The camera background colour; also the payload of SyncMainCameraColor.
struct SceneCameraInfo : IEventData {
  engine::Vec4 Color{0.f};
  template <typename V> void Visit(V& v) { v("Color", Color); }
};

struct GameEnvironmentInfo {
  SceneLightInfo NormalLightInfo;  // the general light
  SceneLightInfo TargetLightInfo;  // the light on targets
  ::SceneFogInfo SceneFogInfo;
  ::SceneCameraInfo SceneCameraInfo;
  template <typename V> void Visit(V& v) {
    v("NormalLightInfo", NormalLightInfo);
    v("TargetLightInfo", TargetLightInfo);
    v("SceneFogInfo", SceneFogInfo);
    v("SceneCameraInfo", SceneCameraInfo);
  }
};

class StageSo : public LocalDataSoBase {
 public:
  static constexpr const char* TypeName = "StageSo";
  const char* AssetTypeName() const override { return TypeName; }

  int32_t id = 0;  // stage number; also the mission whose new zombie is placed here
  EGameModeType eGameModeType = EGameModeType::Non;
  EWeaponType eWeaponType = EWeaponType::Sniper;
  ESceneTag sceneTag = ESceneTag::Non;
  ::GameEnvironmentInfo GameEnvironmentInfo;
  ::StagePlayerTfInfo StagePlayerTfInfo;
  std::vector<EditorStageObjData> Zombies;
  std::vector<EditorStageObjData> Refugees;
  std::vector<EditorStageObjData> itemDatum;       // stage items
  std::vector<EditorStageObjData> sceneItemDatum;  // scene items
  std::vector<SpawnInfo> ZombieSpawnInfos;

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("id", id);
    v("eGameModeType", eGameModeType);
    v("eWeaponType", eWeaponType);
    v("sceneTag", sceneTag);
    v("GameEnvironmentInfo", GameEnvironmentInfo);
    v("StagePlayerTfInfo", StagePlayerTfInfo);
    v("Zombies", Zombies);
    v("Refugees", Refugees);
    v("itemDatum", itemDatum);
    v("sceneItemDatum", sceneItemDatum);
    v("ZombieSpawnInfos", ZombieSpawnInfos);
  }
};
