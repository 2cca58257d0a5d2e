// PlayerController: the player, who never walks. It stands on the firing position (or in the
// hub), holds the weapon on its rotating arm, and moves only when told to: a scripted slide
// to a room of the hub, to the birth point or to the end-of-battle viewpoint.
#pragma once
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/EventData.h"

class PlayerRotation;

class PlayerController : public engine::Component {
 public:
  const char* typeName() const override { return "PlayerController"; }
  static constexpr int MaxHp = 100;

  PlayerRotation* playerRotation = nullptr;  // the arm (authored)

  static PlayerController* Player() { return _player; }
  static engine::Node* TfPlayer() { return _tfPlayer; }
  static engine::Node* ArmRoot() { return _armRoot; }
  engine::Vec3 v3Pos() const { return node().position(); }

  // Slides the player to a local position; a running slide is stopped without its callback.
  void EsPlayerMove(IEventData& data);
  void ResetTf();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsGameFsmRefuges() { ResetTf(); }
  void EsGameFsmBattleClear();
  static inline PlayerController* _player = nullptr;
  static inline engine::Node* _tfPlayer = nullptr;
  static inline engine::Node* _armRoot = nullptr;
  engine::Tween _moveTween;
};
