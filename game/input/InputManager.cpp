/*
 * Turns the primary touch into movement calls for subscribers, and maps keys to a test hook and
 * the aim area. Subscribers and the active instance are shared statics, while the swipe state
 * belongs to each object. PrefabUpdate and PublishFrame both lead to Track, whose frame check lets
 * whichever comes first do the work.
 */
#include "game/input/InputManager.h"

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "game/input/UiDownUp.h"

std::function<void()> InputManager::TestKey;

int InputManager::SubscribeSwipeChanged(SwipeCallback fn) {
  const int token = _nextToken++;
  _subscribers.push_back({token, std::move(fn)});
  return token;
}

void InputManager::UnsubscribeSwipeChanged(int token) {
  for (size_t i = 0; i < _subscribers.size(); ++i)
    if (_subscribers[i].token == token) {
      _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void InputManager::Publish(const engine::Vec2& delta, float time) {
  for (size_t i = 0; i < _subscribers.size(); ++i) _subscribers[i].fn(delta, time);
}

void InputManager::PrefabUpdate() {
  static const engine::KeyCode kTest = engine::Keys::fromName("T");
  if (engine::Input::keyPressed(kTest)) {
    engine::Log::info("Input", "InputMsg: TestT started");
    if (TestKey) TestKey();
  }
  // Desktop: the aim key presses and releases the aim area, while there is one on screen.
  static const engine::KeyCode kAim = engine::Keys::fromName("Space");
  if (engine::Input::keyPressed(kAim) && UiDownUp::Shown()) UiDownUp::Press();
  // Not tied to Shown, so a press can still be ended when the area has left the screen while the
  // key was held.
  if (engine::Input::keyReleased(kAim)) UiDownUp::Release();
  Track();
}

void InputManager::PublishFrame() {
  if (_active) _active->Track();
}

void InputManager::PrefabDisable() {
  _swiping = false;
  // Another instance may have been enabled since and taken over, so only this object's own
  // registration is cleared.
  if (_active == this) _active = nullptr;
}

void InputManager::onDestroy() {
  if (_active == this) _active = nullptr;
  PrefabObject::onDestroy();
}

void InputManager::ResetForTests() {
  _subscribers.clear();
  _nextToken = 1;
  _active = nullptr;
}

void InputManager::Track() {
  const int64_t frame = engine::Time::frameCount();
  if (frame == _trackedFrame) return;
  _trackedFrame = frame;
  const engine::Touch* t = engine::Input::primaryTouch();
  if (!t) {
    _swiping = false;
    _touchId = -1;
    return;
  }
  // A changed id counts as a new touch even when its Began was not seen. The same id in a later
  // phase does not restart a swipe that a second finger ended.
  if (t->phase == engine::TouchPhase::Began || t->id != _touchId) {
    _touchId = t->id;
    _swiping = true;
  }
  if (!_swiping) return;
  // A second finger ends the swipe until the next touch begins.
  int down = 0;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (!engine::Input::touch(i).ended()) ++down;
  if (down > 1) {
    _swiping = false;
    return;
  }
  Publish(t->delta, static_cast<float>(engine::Time::unscaledTime()));
  // Cleared after publishing, so the movement of the frame in which the finger lifts still reaches
  // the subscribers.
  if (t->ended()) _swiping = false;
}
