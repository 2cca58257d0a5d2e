// UiGameFailed: the loss page: "GAME OVER", a restart button (the mission again) and a way
// back to the hub; the MREC shows at the top right while it is open.
#pragma once
#include <string>

#include "game/pool/IUiDataBase.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UiBtRefuges;

struct UiString : IUiDataBase {
  explicit UiString(std::string value) : Value(std::move(value)) {}
  std::string Value;
};

class UiGameFailed : public PrefabUi {
 public:
  const char* typeName() const override { return "UiGameFailed"; }
  engine::Text* txtInfo = nullptr;
  engine::Button* btRestart = nullptr;
  engine::Button* btRefuges = nullptr;
  UiBtRefuges* refugesState = nullptr;  // the hub button's badge (found on btRefuges)

  static void OpenUi(const std::string& info);
  void BtRestart();
  void BtRefuges();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;

 private:
  bool _leaving = false;
};
