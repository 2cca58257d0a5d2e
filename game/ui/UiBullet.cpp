/*
 * Records whether the round is present and tints the icon to match.
 */
#include "game/ui/UiBullet.h"

#include "engine/ui/Image.h"

void UiBullet::SetState(bool present) {
  _present = present;
  if (imagIcon) imagIcon->setColor(present ? showColor : hideColor);
}
