// UiLayoutArt: the art of the game's screens, drawn in code and packed into the atlas
// "UiLayout": dark translucent rounded panels with thin light borders, amber primary
// buttons, round icon buttons, toggles, bars, badges and icons (gear, crosshair, no-ads,
// skull, spinner). Panels and buttons are nine-sliced, so one sprite fits any size.
#pragma once
#include "engine/ui/Bitmap.h"

class UiLayoutArt {
 public:
  // Draws and packs the atlas once; later calls do nothing.
  static void Build();
  // The window's icon: the amber skull on a dark rounded plate, size x size pixels.
  static engine::Bitmap WindowIcon(int size);
};
