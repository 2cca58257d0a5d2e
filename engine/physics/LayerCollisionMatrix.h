// LayerCollisionMatrix: which of the 32 scene layers collide with which (authored by the game).
// It decides solid contacts between bodies and what trigger volumes notice; ray and overlap
// queries never consult it (they use their own layer mask). Symmetric; all pairs collide by
// default.
#pragma once
#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { _rows.fill(0xFFFFFFFFu); }
  // Sets whether layers a and b (0..31) collide; the matrix stays symmetric.
  void set(int a, int b, bool collide);
  bool collides(int a, int b) const { return (_rows[index(a)] >> index(b)) & 1u; }
  // Bit n set when `layer` collides with layer n.
  uint32_t mask(int layer) const { return _rows[index(layer)]; }
  // Replaces the row of `layer` (and the matching column, to stay symmetric).
  void setMask(int layer, uint32_t mask);
  bool operator==(const LayerCollisionMatrix& o) const { return _rows == o._rows; }

 private:
  static int index(int layer) { return layer & 31; }
  std::array<uint32_t, 32> _rows;
};

}  // namespace engine
