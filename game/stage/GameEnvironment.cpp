/*
 * Chooses an environment record and pushes it into the render settings, the two lights and the
 * camera background. EsSyncEnvironment picks between the stage's record and the scene layout's,
 * and SetGameEnvironment applies the choice and keeps a copy in the static _environmentInfo.
 * EsGameFsmRefuges later compares the live fog with that copy to tell whether it is still the
 * stage's. The Get methods go the other way and build a record from the live settings.
 */
#include "game/stage/GameEnvironment.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"
#include "game/battle/MissionModel.h"
#include "game/camera/GameMainCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/SceneLoader.h"
#include "game/stage/StageEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
}

void GameEnvironment::onCreate() {
  EventSystemEx::Register<EGameEvent::SyncEnvironment>(H::Of<&GameEnvironment::EsSyncEnvironment>(this));
  EventSystemEx::Register<EGameEvent::GameFsmRefuges>(H::Of<&GameEnvironment::EsGameFsmRefuges>(this));
}

// The handlers are bound to this object, so both must leave the bus with it; otherwise a later
// event would call a destroyed component.
void GameEnvironment::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::SyncEnvironment>(H::Of<&GameEnvironment::EsSyncEnvironment>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmRefuges>(H::Of<&GameEnvironment::EsGameFsmRefuges>(this));
}

// All four values must be zero: a record with only FogEnd at 60 counts as filled, while one that
// sets nothing but colours counts as empty.
bool GameEnvironment::IsEmpty(const GameEnvironmentInfo& info) {
  // An authored record always has a light or a fog distance; all zeros is a stage that did not
  // set one, and applying it would black out the scene.
  return info.NormalLightInfo.Intensity == 0.f && info.TargetLightInfo.Intensity == 0.f && info.SceneFogInfo.FogEnd == 0.f &&
         info.SceneFogInfo.FogStart == 0.f;
}

void GameEnvironment::EsSyncEnvironment() {
  const GameEnvironmentInfo& stage = MissionModel::GameEnvironmentInfo();
  // With no scene loaded there is no layout to fall back on, so even an empty record is applied.
  if (!IsEmpty(stage) || !SceneLoader::Current()) {
    SetGameEnvironment(stage);
    return;
  }
  SetGameEnvironment(SceneLoader::Current()->Environment());
}

void GameEnvironment::SetGameEnvironment(const GameEnvironmentInfo& info) {
  _environmentInfo = info;
  auto& rs = engine::RenderSettings::get();
  rs.fog = true;
  // The render settings hold three components, so the alpha of the record's colours is dropped.
  rs.ambient = engine::Vec3(info.SceneFogInfo.SceneColor);
  rs.fogColor = engine::Vec3(info.SceneFogInfo.FogColor);
  rs.fogStart = info.SceneFogInfo.FogStart;
  rs.fogEnd = info.SceneFogInfo.FogEnd;
  ApplyLight(commonLight, info.NormalLightInfo);
  ApplyLight(targetLight, info.TargetLightInfo);
  if (curCamera)
    curCamera->setBackgroundColor(info.SceneCameraInfo.Color);
  else
    GameMainCamera::SetBackgroundColor(info.SceneCameraInfo.Color);
  SceneCameraInfo camera = info.SceneCameraInfo;
  EventSystemEx::Send<EGameEvent::SyncMainCameraColor>(camera);
}

void GameEnvironment::ApplyLight(engine::DirectionalLight* light, const SceneLightInfo& info) {
  if (!light) return;
  // Entering the hub switches the lights off, so applying a record has to switch them on again.
  light->setEnabled(true);
  light->node().setEulerAngles(info.Angle);
  light->setColor(engine::Vec3(info.Color));
  light->setIntensity(info.Intensity);
}

void GameEnvironment::EsGameFsmRefuges() {
  if (commonLight) commonLight->setEnabled(false);
  if (targetLight) targetLight->setEnabled(false);
  // The stage's fog goes; a look the hub has already set (its handler may run first) stays.
  auto& rs = engine::RenderSettings::get();
  const SceneFogInfo& f = _environmentInfo.SceneFogInfo;
  // Exact float comparison works because SetGameEnvironment copied these very values; if any one
  // of them differs, the fog was changed since and stays on.
  if (rs.fog && rs.fogColor == engine::Vec3(f.FogColor) && rs.fogStart == f.FogStart && rs.fogEnd == f.FogEnd) rs.fog = false;
}

SceneLightInfo GameEnvironment::ReadLight(const engine::DirectionalLight* light) {
  SceneLightInfo info;
  // A missing light yields a default record, so a scene with only one of the lights can still be
  // read back.
  if (!light) return info;
  info.Color = engine::Vec4(light->color(), 1.f);
  info.Angle = light->node().eulerAngles();
  info.Intensity = light->intensity();
  return info;
}

SceneLightInfo GameEnvironment::GetNormalLightInfo() const { return ReadLight(commonLight); }
SceneLightInfo GameEnvironment::GetTargetLightInfo() const { return ReadLight(targetLight); }

// Reads the live render settings, not _environmentInfo, so it shows changes made after the last
// record was applied. The fog distances are returned even while fog is switched off.
SceneFogInfo GameEnvironment::GetSceneFogInfo() const {
  const auto& rs = engine::RenderSettings::get();
  SceneFogInfo f;
  f.SceneColor = engine::Vec4(rs.ambient, 1.f);
  f.FogColor = engine::Vec4(rs.fogColor, 1.f);
  f.FogStart = rs.fogStart;
  f.FogEnd = rs.fogEnd;
  return f;
}

SceneCameraInfo GameEnvironment::GetSceneCameraInfo() const {
  SceneCameraInfo c;
  // Follows the same order as SetGameEnvironment, curCamera first and then the main camera; with
  // neither, the record keeps its default colour.
  const engine::Camera* cam = curCamera ? curCamera : GameMainCamera::CurCamera();
  if (cam) c.Color = cam->backgroundColor();
  return c;
}

GameEnvironmentInfo GameEnvironment::GetGameEnvironmentInfo() const {
  GameEnvironmentInfo info;
  info.NormalLightInfo = GetNormalLightInfo();
  info.TargetLightInfo = GetTargetLightInfo();
  info.SceneFogInfo = GetSceneFogInfo();
  info.SceneCameraInfo = GetSceneCameraInfo();
  return info;
}
