// AutoplayShots: the pictures a windowed autoplay run saves (--autoplay-shots DIR), one of
// each moment a player remembers: a damage number beside a head panel, the head-shot
// close-up, a barrel chain (two fireballs at once), the win page with three stars, another
// win page and the loss page. The bot tells it each battle frame and each result page; it
// asks the engine for the next rendered frame when a moment has come.
#pragma once
#include <cstdint>
#include <string>

class CharacterNpc;
class GamePrefabObject;
class UiGameWin;

class AutoplayShots {
 public:
  AutoplayShots();
  ~AutoplayShots();
  AutoplayShots(const AutoplayShots&) = delete;
  AutoplayShots& operator=(const AutoplayShots&) = delete;
  enum class Shot : int32_t { HitPanelDamage, HeadshotCloseup, BarrelChain, WinThreeStars, Win, Loss };
  static constexpr int32_t kShots = 6;
  // The picture's file name, without the folder and the ".png".
  static const char* Name(Shot shot);

  // The folder to save into (empty: no pictures).
  static void Configure(std::string dir) { _dir = std::move(dir); }
  static bool Enabled() { return !_dir.empty(); }
  bool Taken(Shot shot) const { return (_taken & (1u << static_cast<int32_t>(shot))) != 0; }

  // Each battle frame (dt in real seconds): watches the screen for the battle's moments.
  void Battle(float dt);
  // On a result page that takes input, shown for `shownFor` real seconds. True while the bot
  // should stay on the page for its picture.
  bool WinPage(const UiGameWin& page, int32_t stars, float shownFor);
  bool LossPage(float shownFor);

 private:
  // Takes `shot` once when `ready`; true while the picture is still to come.
  bool Moment(Shot shot, bool ready);
  static inline std::string _dir;
  uint32_t _taken = 0;
  float _damageFor = 0.f;  // real seconds a damage number has been up beside a head panel
  // The last zombie killed by a head shot (and which life of its pooled object that was).
  CharacterNpc* _victim = nullptr;
  GamePrefabObject* _victimLife = nullptr;
  float _sinceHeadKill = 1e9f;  // real seconds since that kill
  float _chainFor = 0.f;        // real seconds two fireballs have been burning at once
};
