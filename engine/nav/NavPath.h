// NavPath: a path over the navigation mesh as its straight-line corners, start and end
// included. `complete` is false when the target could not be reached: the path then ends at
// the reachable point nearest to it.
#pragma once
#include <vector>

#include "engine/app/Math.h"

namespace engine {

struct NavPath {
  std::vector<Vec3> corners;
  bool complete = false;
  // Length along the corners.
  float length() const {
    float total = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
  }
};

}  // namespace engine
