// UiBtRefuges: the back-to-refuge button that the pause page and the result pages carry. Its
// small red badge shows while a newly discovered creature waits unread in the bestiary (the
// same mark the lobby's bestiary button counts), and wiggles to draw the eye.
#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

class UiBtRefuges : public engine::Component {
 public:
  const char* typeName() const override { return "UiBtRefuges"; }
  engine::Node* redState = nullptr;  // the badge, shown or hidden
  engine::Node* tfRed = nullptr;     // the part of it that shakes

  // Shows the badge exactly while a new creature is unread; called when a page shows the button.
  void UpdateState();
  bool BadgeShown() const { return _shown; }

 protected:
  void onDestroy() override { _shake.kill(); }
  bool wantsUpdate() const override { return false; }

 private:
  engine::Tween _shake;
  bool _shown = false;
};
