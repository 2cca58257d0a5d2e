// AutoPlayer: a built-in player (--autoplay N). It plays N missions from the saved progress
// through the player's own input path: taps, drags and the aim key are queued into the
// engine's input like a player's, never calls into the weapon or the characters. It reads
// what a player sees (where the characters stand on screen, which page is open), turns the
// view onto a target with a human reaction time and a small aiming error, raises the scope,
// settles on the head and fires; on the result pages it goes on to the next mission (or
// retries after a loss). One JSON line per mission on standard output. When the game makes
// no progress for 120 s it stops with status 1 and a line naming the state it was stuck in.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/app/AutoplayShots.h"
#include "game/weapons/SniperBullet.h"

class CharacterNpc;
class PrefabUi;
class StageItemObjBase;

class AutoPlayer : public engine::Component {
 public:
  const char* typeName() const override { return "AutoPlayer"; }
  static constexpr float StuckSeconds = 120.f;

  // A mission lost this many times in a row stops the bot (status 1).
  static constexpr int32_t kAttempts = 3;
  // Missions to win (0: no bot); a loss is retried.
  static void Configure(int32_t missions) { _missions = missions; }
  // A folder for pictures of the moments a player remembers (windowed runs).
  static void ConfigureShots(std::string dir) { AutoplayShots::Configure(std::move(dir)); }
  static int32_t Missions() { return _missions; }
  int32_t Played() const { return _played; }

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  enum class Aim { Seek, Raise, Scoped, Fire, Cycle, Recover };
  void Hub();
  void Enter();
  void Fight();
  bool ResultPages();
  void BeginBattle();
  void EndBattle();
  void Report(bool win, int32_t stars, int32_t coins);
  void Tap(engine::Vec2 p);
  void Drag(engine::Vec2 delta);
  void LiftFinger();
  bool InDragRoom(engine::Vec2 p) const;
  void Key(bool down);
  void Progress() { _idle = 0.f; }
  // What the bot shoots at: a zombie (its head, or its chest for a rocket) or an explosive
  // stage item standing among zombies.
  struct Target {
    CharacterNpc* zombie = nullptr;
    StageItemObjBase* item = nullptr;
    explicit operator bool() const { return zombie || item; }
    bool operator==(const Target& o) const { return zombie == o.zombie && item == o.item; }
  };
  Target ChooseTarget(bool visibleOnly);
  // How soon a zombie does harm (lower first): seconds to a refugee or a safe house at its
  // pace, else its distance.
  float Urgency(CharacterNpc& z) const;
  bool Alive(const Target& t) const;
  static constexpr int kParts = 3;  // head, chest, hips
  engine::Vec3 PartPoint(const Target& t, int part) const;
  engine::Vec3 AimPoint(const Target& t) const;
  // What a round sent from `from` along `dir` meets first, and whether that is a head.
  static Target SeenAlong(engine::Vec3 from, engine::Vec3 dir, bool* head = nullptr, engine::Vec3* point = nullptr);
  bool InSight(const Target& t) const;
  // Whether a round sent from `from` along `dir` would pass through a refugee before it
  // stops: rounds go through the characters they hit, so a zombie with a refugee behind it
  // on the line is no shot.
  bool HitsRefugee(engine::Vec3 from, engine::Vec3 dir) const;
  // The part is in sight and a round at it harms no refugee.
  bool Clear(const Target& t, int part) const;
  void Release();
  void CancelAim();  // lowers the scope without firing
  // The view is narrowed by a raised scope, as the player sees it.
  static bool ScopeUp();
  engine::Vec2 Screen() const;
  engine::Vec2 ButtonCentre(engine::Node& node) const;

  static inline int32_t _missions = 0;
  AutoplayShots _pictures;
  int32_t _played = 0;  // missions won
  int32_t _lossesInARow = 0;
  std::chrono::steady_clock::time_point _loadStart{};
  double _loadMs = 0.0;  // wall time from LoadStage to BattleEnter
  int _lastState = -1;
  float _idle = 0.f;
  float _inState = 0.f;
  int _tapCooldown = 0;
  float _guideFor = 0.f;  // seconds a guide card has been open
  float _shownFor = 0.f;  // seconds the battle screen has been up before the battle
  // the battle being played
  bool _inBattle = false;
  bool _battleMeasured = false;
  size_t _battleFirstFrame = 0;
  size_t _battleFrames = 0;
  double _cpuP50 = 0, _cpuP99 = 0, _cpuMax = 0, _wallP50 = 0, _wallP99 = 0, _fps = 0, _allocP50 = 0, _allocP99 = 0, _allocMax = 0;
  int32_t _shots = 0;
  int32_t _barrelShots = 0;  // rounds fired at a barrel or gas tank among zombies
  int32_t _shotsAtRelease = 0;  // rounds fired when the finger last lifted to fire
  int32_t _shotsSeen = 0;  // rounds the bot has already pulled the rifle's kick down for
  int32_t _kills = 0, _headKills = 0;
  int32_t _coinsAtStart = 0;
  bool _reported = false;
  int32_t _lastKills = 0;
  // the finger on the view and the aim key
  bool _fingerDown = false;
  engine::Vec2 _finger{0.f};
  bool _keyDown = false;
  Aim _aim = Aim::Seek;
  float _aimTime = 0.f;
  Target _target;
  float _hidden = 0.f;   // seconds the scoped target has not been under the crosshair
  float _settled = 0.f;  // seconds the crosshair has been on the target's body, not its head
  int32_t _missionId = 0;
  std::string _stage, _mode, _weapon;  // of the battle being played
  engine::Vec3 _aimError{0.f};
  engine::Vec2 _gain{0.05f, -0.05f};  // degrees the view turns per pixel of drag
  float _bestDist = 1e30f;
  float _noBetter = 0.f;
  Target _skip;
  float _skipTime = 0.f;
  engine::Vec2 _lastMove{0.f};
  engine::Vec2 _pending{0.f};  // degrees of turn asked for that the view has still to make
  bool _haveLast = false;
  engine::Vec2 _lastTargetAngles{0.f};  // radians, the target's bearing last frame
  bool _haveTargetAngles = false;
  Target _followed;
  engine::Vec2 _stuckAngles{0.f};  // the view's angles last frame, to see it stop at a limit
  bool _haveStuckAngles = false;
  float _blocked = 0.f;
  float _scopeDown = 0.f;  // seconds the view has been wide while the bot held the scope up
  float _edge = 0.f;  // seconds the scoped finger has been held at the edge of the view
  float _lineBlocked = 0.f;  // seconds a refugee on the line still holds the shot back
  mutable std::vector<SniperBullet::ShotHit> _line;  // what a round would meet, kept for its room
  uint32_t _rng = 0x9e3779b9u;
  float Rand();
};
