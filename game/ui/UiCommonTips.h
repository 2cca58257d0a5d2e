// UiCommonTips: a short floating tip: a line of text with an optional icon that pops in part
// by part, rises and fades away, then closes itself. Everything runs on real time.
#pragma once
#include <string>
#include <vector>

#include "game/pool/IUiDataBase.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Image;
class Text;
class Node;
}  // namespace engine

struct UiCommonTipsData : IUiDataBase {
  UiCommonTipsData(std::string info, std::string icon) : Info(std::move(info)), Icon(std::move(icon)) {}
  std::string Info;
  std::string Icon;  // sprite name in the common UI atlas, or empty
};

class UiCommonTips : public PrefabUi {
 public:
  const char* typeName() const override { return "UiCommonTips"; }
  static constexpr float Time = 0.2f;

  engine::Node* tfRoot = nullptr;
  engine::Text* tInfo = nullptr;
  engine::Image* imgIcon = nullptr;

  static void OpenUi(const std::string& info, const std::string& icon);
  float DelayMove() const { return _delayMove; }
  float ExitTime() const { return _exitTime; }

 protected:
  void PrefabAwake() override;
  void PrefabShow() override;

 private:
  std::vector<engine::Node*> _tfs;
  std::vector<engine::Image*> _images;
  float _delayMove = 0.f;
  float _exitTime = 1.2f;
};
