// NavBaker: bakes the navigation mesh of every scene of a content folder into a folder of
// cache files, shipped beside the content (the build runs it once the game is built).
//   NavBaker CONTENT_DIR OUT_DIR
// Exits 0 when every scene with walkable ground has its file, 1 otherwise, 2 on a bad
// command line.
#include <cstdio>
#include <string>

#include "engine/app/Log.h"
#include "game/stage/NavCacheBaker.h"

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
    std::fprintf(stderr, "usage: NavBaker CONTENT_DIR OUT_DIR\n");
    return 2;
  }
  engine::Log::setLevel(engine::LogLevel::Warn);
  const auto report = NavCacheBaker::Bake(argv[1], argv[2]);
  for (const auto& e : report.errors) std::fprintf(stderr, "NavBaker: %s\n", e.c_str());
  if (!report.errors.empty()) return 1;
  std::printf("NavBaker: %zu navigation meshes in %s\n", report.written.size(), argv[2]);
  return 0;
}
