// UiRedState: a small red badge with a count (newly discovered creatures). An empty text
// hides it; otherwise it shows the text and keeps wiggling.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UiRedState : public engine::Component {
 public:
  const char* typeName() const override { return "UiRedState"; }
  engine::Text* text = nullptr;
  engine::Image* _image = nullptr;

  void SetText(const std::string& info);
  bool Shown() const { return _shown; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  engine::Tween _shake;
  bool _shown = false;
};
