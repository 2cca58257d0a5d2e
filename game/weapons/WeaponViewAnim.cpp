/*
 * Plays gun clips by moving the part nodes directly. onCreate loads the clip of each animator
 * state and resolves its tracks to part entries; after that, late updates and Snap go through
 * Pose, which builds a target for each part and then moves the nodes towards it. The per-state
 * lists are indexed by the animator's state number.
 */
#include "game/weapons/WeaponViewAnim.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/weapons/GunClip.h"

// The rest pose is captured when a name is first met, so this must run before Pose moves the node;
// -1 means no such node.
int WeaponViewAnim::PartIndex(const std::string& name) {
  for (size_t i = 0; i < _parts.size(); ++i)
    if (_parts[i].node->name() == name) return static_cast<int>(i);
  engine::Node* n = node().findDeep(name);
  if (!n) return -1;
  _parts.push_back(Part{n, n->localPosition(), n->localRotation()});
  return static_cast<int>(_parts.size()) - 1;
}

void WeaponViewAnim::onCreate() {
  _animator = node().getComponent<engine::Animator>();
  if (!_animator || !_animator->graph()) return;
  for (const auto& state : _animator->graph()->states()) {
    StateClip sc;
    if (!state.clip.empty()) sc.clip = GunClip::Load(state.clip);
    // A missing part still adds -1, keeping trackParts in step with the clip's tracks.
    if (sc.clip)
      for (const auto& track : sc.clip->tracks) sc.trackParts.push_back(PartIndex(track.part));
    _stateClips.push_back(std::move(sc));
  }
  _hiddenState.assign(_animator->graph()->states().size(), 0);
  for (const std::string& name : hideInStates) {
    const int i = _animator->graph()->stateIndex(name);
    if (i >= 0) _hiddenState[static_cast<size_t>(i)] = 1;
  }
  _targetPos.resize(_parts.size());
  _targetRot.resize(_parts.size());
}

void WeaponViewAnim::onEnable() { Snap(); }

void WeaponViewAnim::Snap() { Pose(1.f); }

void WeaponViewAnim::onLateUpdate() {
  const float dt = engine::Time::deltaTime();
  // With blendTime 0.06 and a 0.02 s frame, follow is 1 - e^-1, about 0.63; 0.06 s leaves about 5%
  // of the gap to a still target at any frame rate.
  Pose(blendTime > 0.f ? 1.f - std::exp(-dt * 3.f / blendTime) : 1.f);
}

void WeaponViewAnim::Pose(float follow) {
  if (!_animator || _parts.empty()) return;
  for (size_t i = 0; i < _parts.size(); ++i) {
    _targetPos[i] = _parts[i].basePos;
    _targetRot[i] = _parts[i].baseRot;
  }
  const int state = _animator->currentState();
  if (model && state >= 0 && static_cast<size_t>(state) < _hiddenState.size()) model->setActive(!_hiddenState[static_cast<size_t>(state)]);
  if (state >= 0 && static_cast<size_t>(state) < _stateClips.size() && _stateClips[static_cast<size_t>(state)].clip) {
    const StateClip& sc = _stateClips[static_cast<size_t>(state)];
    const float t = _animator->stateTime();
    for (size_t k = 0; k < sc.clip->tracks.size(); ++k) {
      const int p = sc.trackParts[k];
      if (p < 0) continue;
      const GunClip::Key key = sc.clip->Sample(sc.clip->tracks[k], t);
      // Keys are offsets from the rest pose, not absolute poses.
      _targetPos[static_cast<size_t>(p)] = _parts[static_cast<size_t>(p)].basePos + key.pos;
      _targetRot[static_cast<size_t>(p)] = _parts[static_cast<size_t>(p)].baseRot * engine::eulerToQuat(key.rot);
    }
  }
  for (size_t i = 0; i < _parts.size(); ++i) {
    engine::Node* n = _parts[i].node;
    n->setLocalPosition(glm::mix(n->localPosition(), _targetPos[i], follow));
    n->setLocalRotation(glm::slerp(n->localRotation(), _targetRot[i], follow));
  }
}
