// ContentError: a required table or authored asset that is missing or cannot be read at
// start-up. The start-up code (LdCenter::Init, ModelCenter::Init) returns one instead of
// going on with half the data; the game prints Message() and exits with status 3.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

struct ContentError {
  std::string File;     // the content path, e.g. "Form/DtZombie" or "GameDataSo/DataTable/LdConfig"
  std::string Problem;  // what is wrong with it, e.g. "the file does not exist"
  std::string Message() const { return "content error: " + File + ": " + Problem; }
};

// What a start-up loader answers: nothing when all went well, else the first fault.
using ContentStatus = std::optional<ContentError>;

// Thrown inside the loaders when required content fails; the start-up entry points catch
// it and hand back the ContentError it carries.
class ContentException : public std::runtime_error {
 public:
  explicit ContentException(ContentError error) : std::runtime_error(error.Message()), Error(std::move(error)) {}
  ContentError Error;
};
