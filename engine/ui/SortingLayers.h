// SortingLayers: the named sorting layers canvases draw in, in draw order (later names draw
// on top). The list starts as {"Default"}; the game sets its own names at start-up. Inside
// one layer, canvases draw by sorting order, then by their place in the scene tree.
#pragma once
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list; "Default" is kept first when the list does not name it.
  static void setNames(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Draw position of a layer; an unknown name is logged once and draws as "Default".
  static int index(const std::string& name);
};

}  // namespace engine
