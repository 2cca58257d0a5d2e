// Bus ids and payloads of the cameras: which camera is the main one, its culling mask, the
// scope's camera.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

namespace engine {
class Camera;
}  // namespace engine

struct EventCamera : IEventData {
  explicit EventCamera(engine::Camera* value) : Value(value) {}
  engine::Camera* const Value;
};

HG_EVENT_PAYLOAD(SyncMainCamera, EventCamera);
HG_EVENT_PAYLOAD(MainCameraChangeMask, EventInt);  // a layer mask (GameLayer)
HG_EVENT_NO_PAYLOAD(MainCameraExitWeapon);
HG_EVENT_PAYLOAD(GunCameraState, EventBool);
HG_EVENT_NO_PAYLOAD(MainCameraEnterWeapon);
HG_EVENT_NO_PAYLOAD(ExplosiveShake);  // an explosion near enough to shake the view
