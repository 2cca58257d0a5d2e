// TemplateCheck: builds every template under a content folder's Prefabs/ without running the
// game, as the pools would, and reports each one that cannot be built: a value of the wrong
// type, an unknown key or component type, a path to no node, a file cut short. Used by the
// content validator (tools/ContentValidator) and its tests.
#pragma once
#include <string>
#include <vector>

class TemplateCheck {
 public:
  // One line per faulty template, "FILE: node \"N\": Type.key: problem" (FILE relative to the
  // content folder), in file-name order; empty when every template builds.
  static std::vector<std::string> BuildAll(const std::string& contentFolder);
};
