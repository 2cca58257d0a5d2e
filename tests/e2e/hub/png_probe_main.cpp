// png-probe: pixel questions about the game's screenshots, for the whole-game e2e scripts.
//   png-probe darker A.png B.png X0 Y0 X1 Y1 LEVELS
//     prints how many pixels of the box (screen pixels from the bottom-left, [X0,X1) x [Y0,Y1))
//     are darker in A than in B by more than LEVELS (0..255 luminance)
//   png-probe size A.png   prints "W H"
//   png-probe at A.png X Y  prints the mean colour of the 5x5 pixels there as "R G B" (0..255)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/common/OffscreenRun.h"

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "size" && argc == 3) {
    offscreen::Image a;
    if (!a.load(argv[2])) return 1;
    std::printf("%d %d\n", a.w, a.h);
    return 0;
  }
  if (cmd == "at" && argc == 5) {
    offscreen::Image a;
    if (!a.load(argv[2])) return 1;
    const engine::Vec3 c = a.around(engine::Vec3(std::atof(argv[3]), std::atof(argv[4]), 0.f)) * 255.f;
    std::printf("%d %d %d\n", static_cast<int>(c.x + 0.5f), static_cast<int>(c.y + 0.5f), static_cast<int>(c.z + 0.5f));
    return 0;
  }
  if (cmd == "darker" && argc == 9) {
    offscreen::Image a, b;
    if (!a.load(argv[2]) || !b.load(argv[3])) return 1;
    if (a.w != b.w || a.h != b.h) {
      std::printf("FAIL: %s is %dx%d, %s is %dx%d\n", argv[2], a.w, a.h, argv[3], b.w, b.h);
      return 1;
    }
    const engine::Vec2 lo(std::atof(argv[4]), std::atof(argv[5])), hi(std::atof(argv[6]), std::atof(argv[7]));
    const float levels = static_cast<float>(std::atof(argv[8])) / 255.f;
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        const engine::Vec2 p(x + 0.5f, y + 0.5f);
        if (offscreen::lum(b.at(p)) - offscreen::lum(a.at(p)) > levels) ++n;
      }
    std::printf("%d\n", n);
    return 0;
  }
  std::fprintf(stderr, "usage: png-probe darker A.png B.png X0 Y0 X1 Y1 LEVELS | size A.png | at A.png X Y\n");
  return 2;
}
