// ContentError: a required table or authored asset that is missing or cannot be read at
// start-up. The start-up code (LdCenter::Init, ModelCenter::Init) returns one instead of
// going on with half the data; the game prints Message() and exits with status 3.
#pragma once
#include <optional>
#include <string>

#include "engine/app/ContentError.h"

struct ContentError {
  std::string File;     // the content path, e.g. "Form/DtZombie" or "GameDataSo/DataTable/LdConfig"
  std::string Problem;  // what is wrong with it, e.g. "the file does not exist"
  std::string Message() const { return "content error: " + File + ": " + Problem; }
};

// What a start-up loader answers: nothing when all went well, else the first fault.
using ContentStatus = std::optional<ContentError>;

// Thrown inside the loaders when required content fails; the start-up entry points catch
// it and hand back the ContentError it carries. It is an engine::ContentError, so one that
// escapes start-up or a frame still ends the run with its one line and status 3.
class ContentException : public engine::ContentError {
 public:
  explicit ContentException(::ContentError error) : engine::ContentError(error.File, error.Problem), Error(std::move(error)) {}
  ::ContentError Error;
};
