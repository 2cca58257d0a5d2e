// ICharacterHeadPanel: what a character asks of the panel floating over its head (the name,
// distance and talk lines are the panel's own business).
#pragma once
#include <string>

class ICharacterHeadPanel {
 public:
  virtual ~ICharacterHeadPanel() = default;
  // Shows a line over the character for `seconds`.
  virtual void ShowTalk(const std::string& text, float seconds) = 0;
  // Shows or hides the description (while the camera is locked onto the character).
  virtual void SetDescribe(bool show) = 0;
  // Gives the panel back to its pool.
  virtual void RemovePanel() = 0;
};
