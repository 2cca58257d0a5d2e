// IUiDataBase: marker base of a screen's own payload (the data a screen is opened with).
#pragma once

struct IUiDataBase {
  virtual ~IUiDataBase() = default;
};
