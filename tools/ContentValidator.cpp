// ContentValidator: checks a content folder and prints each fault as FILE:LINE:COLUMN: what
// (tables, stages) or FILE: node "N": Type.key: what (templates under Prefabs/, each built).
//   ContentValidator CONTENT_DIR
// Exits 0 when the content is sound, 1 when it has faults, 2 on a bad command line.
#include <cstdio>
#include <string>

#include "engine/app/Log.h"
#include "game/app/TemplateCheck.h"
#include "game/data/ContentValidator.h"
#include "game/stage/StageValidator.h"

int main(int argc, char** argv) {
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "ContentValidator: unknown option %s\n", arg.c_str());
      return 2;
    }
    folder = arg;
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: ContentValidator CONTENT_DIR\n");
    return 2;
  }
  engine::Log::setLevel(engine::LogLevel::Error);
  auto faults = ContentValidator::Check(folder);
  // Then every stage against its scene: placements, ways, exits and lines of sight.
  for (auto& f : StageValidator::Check(folder)) faults.push_back(std::move(f));
  for (const auto& f : faults) std::printf("%s\n", f.Describe().c_str());
  // Then every template, built as the pools build them.
  const auto broken = TemplateCheck::BuildAll(folder);
  for (const auto& line : broken) std::printf("%s\n", line.c_str());
  const size_t count = faults.size() + broken.size();
  if (count != 0) {
    std::printf("%zu content fault%s in %s\n", count, count == 1 ? "" : "s", folder.c_str());
    return 1;
  }
  std::printf("content OK: %s\n", folder.c_str());
  return 0;
}
