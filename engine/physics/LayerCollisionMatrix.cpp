/*
 * Edits the symmetric layer table a pair at a time, writing both rows so lookups agree in either
 * order.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <cassert>

namespace engine {

void LayerCollisionMatrix::set(int a, int b, bool collide) {
  assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "LayerCollisionMatrix: layers are 0..31");
  const int ia = index(a), ib = index(b);
  if (collide) {
    _rows[ia] |= 1u << ib;
    _rows[ib] |= 1u << ia;
  } else {
    // Clearing pair 2, 5 drops bit 5 of row 2 and bit 2 of row 5.
    _rows[ia] &= ~(1u << ib);
    _rows[ib] &= ~(1u << ia);
  }
}

void LayerCollisionMatrix::setMask(int layer, uint32_t mask) {
  assert(layer >= 0 && layer < 32 && "LayerCollisionMatrix: layers are 0..31");
  for (int other = 0; other < 32; ++other) set(layer, other, (mask >> other) & 1u);
}

}  // namespace engine
