// UiGuide: the tutorial guide's card: an icon, a title, the subject's name and description.
// The whole card is one button; a tap closes it and announces GuideFinish.
#pragma once
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UiGuide : public PrefabUi {
 public:
  const char* typeName() const override { return "UiGuide"; }
  engine::Text* topText = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* describeText = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* button = nullptr;

  static void ShowUi();
  void BtClose();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;

 private:
  bool _closing = false;
};
