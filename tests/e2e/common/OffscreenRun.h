// What the offscreen e2e programs (render-scene, ui-scene) share: their common options, the
// PNG they probe, the probe lines they print, and the OpenGL ES window of their --gles runs
// (the engine runs headless inside it and the program reads the frame back itself).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Math.h"

struct SDL_Window;

namespace offscreen {

struct Options {
  std::string out;
  int width = 960, height = 540;
  int frames = 8;
  bool gles = false;
  bool check = false;
};

// Reads --out FILE, --size WxH, --frames N, --gles and --check; any other option goes to
// `extra`, which returns false for one it does not know. False (after a line naming the
// program and the option) on a bad command line.
bool parseOptions(int argc, char** argv, const char* program, Options& o, const std::function<bool(std::string_view)>& extra = {});
// Creates the PNG's folder and removes a PNG left by an earlier run.
void prepareOutput(const std::string& out);
// The end of a run: its status, then no error logged, then (with --check) the probes.
int finishRun(int status, const Options& o, const std::function<int()>& check);

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, top row first
  // Loads a PNG; prints a FAIL line when it cannot.
  bool load(const std::string& file);
  // One pixel at a screen point (pixels from the bottom-left); (-1,-1,-1) outside.
  engine::Vec3 at(engine::Vec2 p) const;
  // Mean colour of the 5x5 pixels around a screen point.
  engine::Vec3 around(const engine::Vec3& screen) const;
  // Pixels inside [min, max) that pass a test.
  template <typename F> int count(engine::Vec2 min, engine::Vec2 max, F f) const {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
        if (f(at(engine::Vec2(x + 0.5f, y + 0.5f)))) ++n;
    return n;
  }
};

float lum(const engine::Vec3& c);
float dist(const engine::Vec3& a, const engine::Vec3& b);
std::string fmt(const engine::Vec3& c);
// Prints one probe line; a failed probe is counted.
void expect(bool ok, const std::string& what, const std::string& detail);
int failures();

// A window with an OpenGL ES 3.0 context, current while it lives.
class GlesWindow {
 public:
  GlesWindow(const char* program, int width, int height);
  ~GlesWindow();
  GlesWindow(const GlesWindow&) = delete;
  GlesWindow& operator=(const GlesWindow&) = delete;
  bool ok() const { return _context != nullptr; }
  // Reads the frame back and writes it as a PNG.
  bool writePng(const std::string& path) const;
  void swap();

 private:
  const char* _program;
  int _width, _height;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _sdl = false;
};

}  // namespace offscreen
