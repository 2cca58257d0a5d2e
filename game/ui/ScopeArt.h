// ScopeArt: the scope pictures' sprites, drawn in code into the atlas "ScopeArt": "mask"
// (black outside a round lens with a soft rim), "lens" (the lens tint and a faint glare),
// "dot" (a mil dot) and "ring" (the lens's thin edge).
#pragma once

class ScopeArt {
 public:
  // Builds the atlas once (later calls do nothing).
  static void Build();
};
