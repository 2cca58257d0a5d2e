// render-kept: the GL device's kept world picture. A small lit yard is drawn through an
// OpenGL ES 3.0 context; between frames the window is painted over (as the UI and the buffer
// swap do). A frame that asks for the same world shows the kept picture again without drawing
// it; a moved box, a changed light, a moved camera and a burning particle effect each draw
// the world afresh, and a world that changes frame after frame is still drawn right. Each
// probe reads the window's pixels.
//
//   render-kept [--out FILE.png] [--size WxH]
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "tests/e2e/common/OffscreenRun.h"

namespace {
using engine::Vec3;
using engine::Vec4;
using offscreen::expect;
using offscreen::fmt;

Vec3 pixelAt(const Vec3& screen) {
  unsigned char px[4] = {};
  glReadPixels(static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return Vec3(px[0], px[1], px[2]) / 255.f;
}

// What the UI and the swap leave in the window before the next frame: something else entirely.
void paintOver() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.f, 1.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  offscreen::Options a;
  a.width = 320;
  a.height = 240;
  a.out = "render_kept.png";
  if (!offscreen::parseOptions(argc, argv, "render-kept", a)) return 2;
  offscreen::prepareOutput(a.out);
  offscreen::GlesWindow window("render-kept", a.width, a.height);
  if (!window.ok()) return 1;
  engine::EngineOptions opt;
  opt.headless = true;  // the engine opens nothing; this program owns the window
  opt.width = a.width;
  opt.height = a.height;
  engine::Engine eng(opt);
  auto made = engine::GlRenderDevice::create();
  if (!made) return 1;
  engine::GlRenderDevice* device = made.get();
  engine::Renderer renderer(std::move(made));
  engine::RenderSettings::get() = engine::RenderSettings{};
  engine::RenderSettings::get().msaa = 0;  // the kept picture is the path without multisampling

  engine::Node& root = eng.world().persistentRoot();
  engine::Node* camNode = root.createChild("Camera");
  camNode->setLocalPosition(Vec3(0.f, 3.f, -8.f));
  camNode->setLocalEulerAngles(Vec3(15.f, 0.f, 0.f));
  auto* cam = camNode->addComponent<engine::Camera>();
  cam->setMain(true);
  cam->setBackgroundColor(Vec4(0.2f, 0.2f, 0.3f, 1.f));
  engine::Node* sunNode = root.createChild("Sun");
  sunNode->setLocalEulerAngles(Vec3(50.f, 30.f, 0.f));
  auto* sun = sunNode->addComponent<engine::DirectionalLight>();
  sun->setIntensity(1.f);
  engine::MeshBuilder groundMesh;
  groundMesh.addBox(Vec3(20.f, 0.2f, 20.f), Vec4(0.45f, 0.45f, 0.45f, 1.f), engine::MeshBuilder::placement(Vec3(0.f, -0.1f, 0.f)));
  root.createChild("Ground")->addComponent<engine::MeshRenderer>(groundMesh.build());
  engine::MeshBuilder boxMesh;
  boxMesh.addBox(Vec3(1.5f), Vec4(0.9f, 0.15f, 0.1f, 1.f), engine::MeshBuilder::placement(Vec3(0.f, 0.75f, 0.f)));
  engine::Node* box = root.createChild("Box");
  box->addComponent<engine::MeshRenderer>(boxMesh.build());

  const Vec3 boxTop(0.f, 1.4f, 0.f);
  auto frame = [&] {
    eng.frame();
    renderer.render(a.width, a.height);
  };
  frame();
  const Vec3 onBox = cam->worldToScreenPoint(boxTop);
  const Vec3 red = pixelAt(onBox);
  expect(red.x > 0.4f && red.x > 2.f * red.y, "the box is drawn", fmt(red));
  expect(device->drawnFrames() == 1 && device->keptFrames() == 0, "the first frame is drawn",
         std::to_string(device->drawnFrames()) + " drawn");

  // The same world three times: shown again from the kept picture, over what the UI left.
  for (int i = 0; i < 3; ++i) {
    paintOver();
    frame();
  }
  const Vec3 again = pixelAt(onBox);
  expect(device->keptFrames() == 3 && device->drawnFrames() == 1, "an unchanged world is not drawn again",
         std::to_string(device->keptFrames()) + " kept, " + std::to_string(device->drawnFrames()) + " drawn");
  expect(offscreen::dist(again, red) < 0.01f, "the kept picture is shown", fmt(again) + " vs " + fmt(red));

  // The box moves away: drawn afresh, the ground shows where it stood.
  box->setLocalPosition(Vec3(4.f, 0.f, 0.f));
  paintOver();
  frame();
  const Vec3 moved = pixelAt(onBox);
  expect(device->drawnFrames() == 2, "a moved box draws the world", std::to_string(device->drawnFrames()) + " drawn");
  expect(moved.x < 0.75f * red.x && moved.y > 0.1f, "the box is gone from where it stood", fmt(moved));

  // The light dims: drawn afresh, darker.
  const Vec3 onBoxNow = cam->worldToScreenPoint(Vec3(4.f, 1.4f, 0.f));
  const Vec3 lit = pixelAt(onBoxNow);
  sun->setIntensity(0.2f);
  paintOver();
  frame();
  const Vec3 dim = pixelAt(onBoxNow);
  expect(device->drawnFrames() == 3 && offscreen::lum(dim) < 0.8f * offscreen::lum(lit), "a dimmed light draws the world",
         fmt(dim) + " vs " + fmt(lit));

  // The camera turns: drawn afresh.
  camNode->setLocalEulerAngles(Vec3(15.f, 10.f, 0.f));
  paintOver();
  frame();
  expect(device->drawnFrames() == 4, "a turned camera draws the world", std::to_string(device->drawnFrames()) + " drawn");

  // A box that moves every frame for a second (straight to the window after a while), then
  // stands still: drawn while it moves, shown again from the picture once it stopped.
  sun->setIntensity(1.f);
  Vec3 onMover;
  for (int i = 0; i < 60; ++i) {
    box->setLocalPosition(Vec3(-2.f + 0.05f * static_cast<float>(i), 0.f, 0.f));
    onMover = cam->worldToScreenPoint(box->localPosition() + Vec3(0.f, 1.4f, 0.f));
    paintOver();
    frame();
  }
  const Vec3 moving = pixelAt(onMover);
  expect(moving.x > 0.4f && moving.x > 2.f * moving.y, "a box moving every frame is drawn", fmt(moving));
  const uint64_t keptBefore = device->keptFrames();
  for (int i = 0; i < 3; ++i) {
    paintOver();
    frame();
  }
  const Vec3 still = pixelAt(onMover);
  expect(device->keptFrames() == keptBefore + 2, "once it stops the world is shown again",
         std::to_string(device->keptFrames() - keptBefore) + " kept of 3");
  expect(offscreen::dist(still, moving) < 0.05f, "the stopped box is shown", fmt(still) + " vs " + fmt(moving));

  // A burning effect: every frame is drawn while billboards show.
  engine::Node* fire = root.createChild("Fire");
  fire->setLocalPosition(Vec3(-2.f, 0.5f, 0.f));
  auto* ps = fire->addComponent<engine::ParticleSystem>();
  ps->play();
  for (int i = 0; i < 10; ++i) frame();
  const uint64_t before = device->drawnFrames();
  paintOver();
  frame();
  const bool burning = renderer.stats().billboardQuads > 0;
  expect(!burning || device->drawnFrames() == before + 1, "frames with billboards are drawn",
         std::to_string(renderer.stats().billboardQuads) + " quads");
  expect(burning, "the effect burns", std::to_string(renderer.stats().billboardQuads) + " quads");

  const bool written = window.writePng(a.out);
  window.swap();
  const int failed = offscreen::failures();
  std::printf("render-kept: %d failed probe(s)%s\n", failed, written ? "" : ", no picture written");
  return failed == 0 && written ? 0 : 1;
}
