/*
 * Shared plumbing for programs that render a picture and then check its pixels. A run parses its
 * options, clears the old output, draws, and ends in finishRun, which decides the exit status and
 * may call the caller's probes. Probes load the PNG into an Image, sample colours at bottom-left
 * based screen points and report through expect, which adds to one process-wide failure count.
 * GlesWindow supplies the context for runs that read the frame back themselves.
 */
#include "tests/e2e/common/OffscreenRun.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Log.h"

namespace offscreen {
namespace {
int g_failures = 0;
}

bool parseOptions(int argc, char** argv, const char* program, Options& o, const std::function<bool(std::string_view)>& extra) {
  for (int i = 1; i < argc; ++i) {
    const std::string s = argv[i];
    // Advances i as it reads, so a value is not parsed again as an option; a flag at the end of
    // the line gets null.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (s == "--out") {
      const char* v = next();
      if (!v) return false;
      o.out = v;
    } else if (s == "--size") {
      const char* v = next();
      // Both numbers must parse: "640x480" converts two and passes, "640x" converts one and is
      // rejected.
      if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
    } else if (s == "--frames") {
      const char* v = next();
      if (!v) return false;
      o.frames = std::atoi(v);
    } else if (s == "--gles") {
      o.gles = true;
    } else if (s == "--check") {
      o.check = true;
    } else if (!extra || !extra(s)) {
      std::fprintf(stderr, "%s: unknown option %s\n", program, s.c_str());
      return false;
    }
  }
  return true;
}

void prepareOutput(const std::string& out) {
  const std::filesystem::path path(out);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Without this, a run that wrote nothing could be probed against an old picture.
  std::filesystem::remove(path);
}

int finishRun(int status, const Options& o, const std::function<int()>& check) {
  if (status != 0) return status;
  if (engine::Log::errorCount() > 0) {
    std::printf("FAIL  errors were logged\n");
    return 1;
  }
  std::printf("wrote %s\n", o.out.c_str());
  return o.check ? check() : 0;
}

bool Image::load(const std::string& file) {
  int comp = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &comp, 4);
  if (!data) {
    std::printf("FAIL  cannot read %s\n", file.c_str());
    return false;
  }
  // Four channels were requested from the loader, so there are 4 bytes per pixel whatever the file
  // holds.
  px.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  std::printf("probing %s (%dx%d)\n", file.c_str(), w, h);
  return true;
}

engine::Vec3 Image::at(engine::Vec2 p) const {
  // Rows are stored top first while p.y counts up from the bottom: with h = 540, y 0.5 reads row
  // 539 and y 539.5 reads row 0.
  const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
  if (x < 0 || y < 0 || x >= w || y >= h) return engine::Vec3(-1.f);
  const unsigned char* q = &px[static_cast<size_t>((y * w + x) * 4)];
  return engine::Vec3(q[0], q[1], q[2]) / 255.f;
}

engine::Vec3 Image::around(const engine::Vec3& screen) const {
  engine::Vec3 sum(0.f);
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const engine::Vec3 c = at(engine::Vec2(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy));
      // Negative red marks a point outside the picture, so the mean covers only real pixels: 9 of
      // 25 at corner (0,0).
      if (c.x < 0.f) continue;
      sum += c;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : engine::Vec3(-1.f);
}

float lum(const engine::Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
float dist(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b); }

std::string fmt(const engine::Vec3& c) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.3f %.3f %.3f)", c.x, c.y, c.z);
  return b;
}

void expect(bool ok, const std::string& what, const std::string& detail) {
  std::printf("%s  %-36s %s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.c_str());
  if (!ok) ++g_failures;
}

int failures() { return g_failures; }

GlesWindow::GlesWindow(const char* program, int width, int height) : _program(program), _width(width), _height(height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: no video: %s\n", program, SDL_GetError());
    return;
  }
  _sdl = true;
  // Attributes apply to windows and contexts created later, so they must precede SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  _window = SDL_CreateWindow(program, 0, 0, width, height, SDL_WINDOW_OPENGL);
  _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
  if (!_context) {
    std::fprintf(stderr, "%s: no OpenGL ES 3.0 context: %s\n", program, SDL_GetError());
    return;
  }
  std::printf("context: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// Tears down in reverse order and only what the constructor reached, so a half-failed start is
// handled too.
GlesWindow::~GlesWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_sdl) SDL_Quit();
}

// Call before swap(), since the back buffer's contents are undefined afterwards.
bool GlesWindow::writePng(const std::string& path) const {
  std::vector<unsigned char> px(static_cast<size_t>(_width) * _height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // OpenGL returns the bottom row first, PNG stores the top row first.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(path.c_str(), _width, _height, 4, px.data(), _width * 4)) return true;
  std::fprintf(stderr, "%s: cannot write %s\n", _program, path.c_str());
  return false;
}

void GlesWindow::swap() {
  SDL_GL_SwapWindow(_window);
  SDL_GL_MakeCurrent(_window, _context);
}

}  // namespace offscreen
