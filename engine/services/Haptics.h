// Haptics: the stand-in for a phone's haptics library. A request is a continuous haptic
// with an intensity (0..1), a sharpness (0..1) and a duration. The desktop backend rumbles
// every connected game controller; with none connected nothing happens, quietly.
#pragma once
#include <memory>

namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void playContinuous(float intensity, float sharpness, float seconds) = 0;
};

// Rumbles all game controllers through SDL (opened as they are found).
class SdlRumbleHaptics : public HapticsBackend {
 public:
  void playContinuous(float intensity, float sharpness, float seconds) override;
};

class Haptics {
 public:
  // Installs the backend (nullptr: requests are dropped).
  static void setBackend(std::unique_ptr<HapticsBackend> backend);
  static void playContinuous(float intensity, float sharpness, float seconds);
};

}  // namespace engine
