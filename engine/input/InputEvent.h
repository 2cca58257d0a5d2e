// InputEvent: one raw input happening, in the order it happened within a frame. Window
// events (mouse, fingers, keys) and scripted input both become these; the input module
// turns them into touches and key states, and the UI reads the pointer ones in order.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

namespace engine {

using KeyCode = int32_t;  // SDL key codes; Keys names them

struct InputEvent {
  enum class Type : int { Press, Move, Release, Cancel, KeyDown, KeyUp };
  Type type = Type::Press;
  int pointer = 0;     // touch id (0 the mouse, fingers from 1)
  Vec2 position{0.f};  // drawable pixels, origin bottom-left, y up
  KeyCode key = 0;

  static InputEvent press(int pointer, Vec2 p) { return {Type::Press, pointer, p, 0}; }
  static InputEvent move(int pointer, Vec2 p) { return {Type::Move, pointer, p, 0}; }
  static InputEvent release(int pointer, Vec2 p) { return {Type::Release, pointer, p, 0}; }
  static InputEvent cancel(int pointer, Vec2 p) { return {Type::Cancel, pointer, p, 0}; }
  static InputEvent keyDown(KeyCode k) { return {Type::KeyDown, 0, Vec2(0.f), k}; }
  static InputEvent keyUp(KeyCode k) { return {Type::KeyUp, 0, Vec2(0.f), k}; }
  bool isPointer() const { return type == Type::Press || type == Type::Move || type == Type::Release || type == Type::Cancel; }
};

}  // namespace engine
