// Payloads of the event bus: the base of every record and the generic records any folder
// may use (a flag, a number, a text, a vector). Records of one subsystem live in that
// folder's <Folder>Events.h, beside the ids that carry them (EventPayload.h). Senders build a
// fresh record per send and handlers read it during the send. Records are immutable after
// construction, except EventVector2 (Set). Object payloads (characters, stage items, the
// camera colour record) are live objects of their own subsystems that derive from
// IEventData themselves.
#pragma once
#include <cstdint>
#include <string>

#include "engine/app/Math.h"

struct IEventData {
  virtual ~IEventData() = default;
};

struct EventBool : IEventData {
  explicit EventBool(bool value) : Value(value) {}
  const bool Value;
};

struct EventInt : IEventData {
  explicit EventInt(int32_t value) : Value(value) {}
  const int32_t Value;
};

struct EventString : IEventData {
  explicit EventString(std::string value) : Value(std::move(value)) {}
  const std::string Value;
};

struct EventVector2 : IEventData {
  EventVector2() = default;
  explicit EventVector2(engine::Vec2 v) : X(v.x), Y(v.y) {}
  void Set(float x, float y) {
    X = x;
    Y = y;
  }
  float X = 0.f;
  float Y = 0.f;
};

struct EventVector3 : IEventData {
  explicit EventVector3(engine::Vec3 value) : Value(value) {}
  const engine::Vec3 Value;
};
