// ContentError: packaged content that the run needs and cannot use — a table, an authored
// asset or a template that is missing, unreadable or wrong. Throw it where the fault is
// found; the frame loop (or main) catches it, logs its one line "content error: FILE: PROBLEM"
// and ends the run with ExitStatus::Content (3).
//
//   throw engine::ContentError("Prefabs/UI/pkUILoading.json", "the file does not exist");
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string problem)
      : std::runtime_error("content error: " + file + ": " + problem), _file(std::move(file)), _problem(std::move(problem)) {}
  // The content path (or file path) at fault, and what is wrong with it.
  const std::string& file() const { return _file; }
  const std::string& problem() const { return _problem; }

 private:
  std::string _file;
  std::string _problem;
};

}  // namespace engine
