// SniperBullet: the sniper round (template "pkBullet_Prefab"). What it hits is decided the
// moment it is fired: one ray along the shot, its hits sorted by distance from the muzzle and
// walked through the surface tags. Characters and stage items are pierced (each character at
// most once per shot); the first hard surface stops the shot. Damage and impacts land after
// the travel time (distance / speed), so far hits land visibly later. The round itself flies
// straight on with its trail for looks and goes back to its pool at its impact or when its
// lifetime ends.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/app/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/pool/PrefabObject.h"

namespace engine {
class TrailRenderer;
}
class IAttack;

class SniperBullet : public PrefabObject {
 public:
  const char* typeName() const override { return "SniperBullet"; }
  static constexpr int kMaxHits = 10;

  float destroyAfter = 3.f;  // seconds of flight before the round returns to its pool

  // What one hit of the sorted ray does.
  enum class EHitAction : int32_t { Character, SceneObj, Impact, BloodImpact, Silent, GasTank, Target };
  struct ShotHit {
    EHitAction Action = EHitAction::Silent;
    engine::Node* Node = nullptr;  // the collider's object
    engine::Vec3 Point{0.f};
    float Time = 0.f;     // travel time to the point
    std::string_view Fx;  // impact effect key
  };

  // Fires: called by the weapon right after the pool hands the round out (at the scope).
  void Init(IAttack* attacker, float velocity, int32_t damage);
  // The ray, the sort and the tag walk; fills Outcome and applies it.
  void CheckHitTarget();
  // Walks hits (sorted here by distance from birthPos) through the surface tags; pure, so
  // the shot's outcome can be checked without a scene. characterOf gives the character
  // behind a "Character" hit zone (the same character is hit once).
  using CharacterOfFn = const void* (*)(engine::Node* hitZone);
  static int ResolveHits(engine::RaycastHit* hits, int count, const engine::Vec3& birthPos, float speed, CharacterOfFn characterOf,
                         std::vector<ShotHit>& out);
  // Damage to a stage item (explosives and plain alarms only).
  static void HitSceneObj(engine::Node* tf, int32_t damage);
  // The delayed impact effect and sound; the round returns to its pool with it.
  void HitShowFx(const engine::Vec3& pos, std::string_view hitFx, float time);
  static const std::vector<ShotHit>& LastOutcome() { return _lsOutcome; }
  int32_t Damage() const { return _damage; }

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabUpdate() override;
  void PrefabDisable() override;

 private:
  void Apply(const ShotHit& hit);
  engine::TrailRenderer* _trailRenderer = nullptr;
  int32_t _damage = 0;
  engine::Vec3 _bulletBirthPos{0.f};
  float _bulletMoveSpeed = 0.f;
  engine::Vec3 _velocity{0.f};
  float _life = 0.f;
  uint64_t _shot = 0;  // which firing a pending impact belongs to
  IAttack* _user = nullptr;
  static inline std::array<engine::RaycastHit, kMaxHits> Results{};
  static inline std::vector<engine::RaycastHit> LsResults;
  static inline std::vector<ShotHit> _lsOutcome;
  static inline int _resultsCount = 0;
  static inline uint64_t _shotCounter = 0;
};
