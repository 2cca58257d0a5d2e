// RocketProjectile: the launcher's rocket (template "pkObj_RocketProjectile"). It flies by
// physics with swept collision, so it cannot slip through a thin wall at full speed, and turns
// its nose along its path every physics step. At its first solid contact it explodes: the
// character it struck takes the direct damage, then every character strictly inside the
// radius takes the area damage (so a direct hit counts twice), stage items inside take the
// damage and judge the distance themselves (barrels go off), loose fragments are thrown, and
// the view shakes. A rocket that touches nothing bursts in the air after explodeAfter
// seconds: the same fire and sound, but no damage and no shake. Like a round, it is not
// stopped by what it is launched from inside (the post's own colliders).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "game/pool/PrefabObject.h"

namespace engine {
class BoxCollider;
class Collider;
class Node;
class RigidBody;
class TrailRenderer;
struct Contact;
}  // namespace engine
class CharacterNpc;
class IAttack;
class StageItemObjBase;

class RocketProjectile : public PrefabObject {
 public:
  const char* typeName() const override { return "RocketProjectile"; }
  static constexpr int kMaxColliders = 100;
  // Push given to loose fragments inside the blast.
  static constexpr float FragmentForce = 80000.f;

  float explodeAfter = 3.f;  // seconds of flight before an untouched rocket bursts in the air
  // The rocket and its smoke show once this far from the scope: closer they would fill it.
  static constexpr float ShowAfter = 2.f;
  // How far below a blast the ground takes a scorch.
  static constexpr float ScorchReach = 2.5f;

  // Launches: called by the launcher right after the pool hands the rocket out (placed at the
  // scope, facing along the shot).
  void Init(IAttack* user, const engine::Vec3& velocity, int32_t damage, float radius);
  // The explosion at the first contact; `touched` is the object of the collider it struck
  // (may be null). Runs once per launch.
  void Explosion(engine::Node* touched);
  // The damage of an explosion alone: the direct hit, the overlap, characters, stage items
  // and fragments. Separate so its cost can be measured.
  void Blast(engine::Node* touched);
  // The blast sound; back to the pool.
  void Death();

  bool HasCollided() const { return _hasCollided; }
  float Radius() const { return _radius; }
  int32_t Damage() const { return _curDamage; }
  engine::RigidBody* Body() const { return _rigidbody; }
  // What the last blast found inside its radius, with distances, in the order found.
  const std::vector<std::pair<CharacterNpc*, float>>& HitCharacters() const { return _hitCharacters; }
  const std::vector<std::pair<StageItemObjBase*, float>>& HitSceneObjs() const { return _hitSceneObjs; }
  // The character struck directly by the current rocket.
  static CharacterNpc* CurCharacter() { return _curCharacter; }
  static void ResetForTests() {
    _curCharacter = nullptr;
    _launchCounter = 0;
  }
  HG_STATIC_RESET(RocketProjectile, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabUpdate() override;

 private:
  void LeaveLaunchPlace();
  void OnPhysicsStep();
  void OnContact(const engine::Contact& contact);
  void AirBurst(uint64_t launch);
  void SpawnBlastFx() const;
  void SpawnScorch() const;
  void ShowModel(bool on);

  float _radius = 0.f;
  int32_t _curDamage = 0;
  IAttack* _user = nullptr;
  engine::RigidBody* _rigidbody = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
  engine::TrailRenderer* _trail = nullptr;
  bool _isActive = false;
  bool _hasCollided = false;
  uint64_t _launch = 0;  // which launch a pending air burst belongs to
  engine::Vec3 _launchPos{0.f};
  bool _shown = true;
  int _stepListener = 0;
  engine::Collider* _colliders[kMaxColliders] = {};
  std::vector<std::pair<StageItemObjBase*, float>> _hitSceneObjs;
  std::vector<std::pair<CharacterNpc*, float>> _hitCharacters;
  static inline CharacterNpc* _curCharacter = nullptr;
  static inline uint64_t _launchCounter = 0;
};
