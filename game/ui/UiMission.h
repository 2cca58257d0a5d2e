// UiMission: the battle screen's mission banner (title, task, zombie total) shown while the
// battle is entered, and the kill counter "[ killed / total ]" that replaces it once the
// battle starts, with a shake on every kill.
#pragma once
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class FadeGroup;
class Text;
}  // namespace engine

class UiMission : public engine::Component {
 public:
  const char* typeName() const override { return "UiMission"; }
  engine::Text* tTitle = nullptr;
  engine::Text* tContents = nullptr;
  engine::Text* tZombies0 = nullptr;
  engine::Text* tZombies = nullptr;
  engine::FadeGroup* cgMission = nullptr;
  engine::FadeGroup* cgZombies = nullptr;

  // The counter's text for killed of total zombies (valid until the next call).
  static std::string_view CounterText(int killed, int total);

  // Registers the bus handlers (once); the battle screen calls it when it is first made, so
  // the first battle's events arrive even before this component is shown.
  void Bind();

 protected:
  void onCreate() override { Bind(); }
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }

 private:
  void EsShowUiMission();
  void EsSyncZombieNum();
  void EsBattling();
  void EsBattleClear();
  bool _bound = false;
  engine::Tween _mission, _zombies, _shake;
};
