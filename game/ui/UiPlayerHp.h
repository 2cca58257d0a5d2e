// UiPlayerHp: the player's health on the battle screen: a filled heart and the number. A hit
// flashes the screen red, drains the heart and counts the number down.
#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/EventData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UiPlayerHp : public engine::Component {
 public:
  const char* typeName() const override { return "UiPlayerHp"; }
  engine::Image* igmHeard = nullptr;
  engine::Text* tHp = nullptr;
  int ShownHp() const { return _shownHp; }

  // Registers the bus handlers (once); the battle screen calls it when it is first made, so
  // the first battle's events arrive even before this component is shown.
  void Bind();

 protected:
  void onCreate() override { Bind(); }
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }

 private:
  void EsLoadStage();
  void EsPlayerUnderAttack(const EventInt& data);
  bool _bound = false;
  engine::Tween _fill;
  int _shownHp = 100;
};
