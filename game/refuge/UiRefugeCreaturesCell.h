// UiRefugeCreaturesCell: one zombie kind in the bestiary's list. Until the kind is discovered
// it shows "???" and a lock; after, the kind's name and portrait. A red point (with a wiggle)
// marks a kind discovered but not yet read. A press bounces the cell; an undiscovered kind
// answers with a tip, a discovered one turns red and is selected.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
struct DtZombieData;

class UiRefugeCreaturesCell : public engine::Component {
 public:
  enum class EDiscovered : int32_t { Non = 0, Yes = 1, No = 2 };
  const char* typeName() const override { return "UiRefugeCreaturesCell"; }

  engine::Image* _bk = nullptr;
  engine::Image* _icon = nullptr;
  engine::Text* _name = nullptr;
  engine::Button* _btClick = nullptr;
  engine::Node* redPoint = nullptr;

  static constexpr const char* NotDiscoveredTip = "Creature not discovered yet.";

  // Gives the cell its table row and what a press on a discovered kind calls.
  void Init(const DtZombieData& row, std::function<void(UiRefugeCreaturesCell&)> clickCall);
  const DtZombieData* ZombiesData() const { return _zombiesData; }
  int32_t ZombieID() const;
  EDiscovered Discovered() const { return _eDiscovered; }
  bool ShowRedPoint() const { return _showRedPoint; }
  // Refreshes the red point and, when the discovery changed, the name and portrait.
  void UpdateInfo();
  void BtClick();
  // Selected cells have a red background, the others a white one.
  void SetSelected(bool selected);
  // The description was read: no red point, no wiggle.
  void HideRedPoint();

 protected:
  void onDestroy() override;

 private:
  void StopShake();
  const DtZombieData* _zombiesData = nullptr;
  std::function<void(UiRefugeCreaturesCell&)> _clickCall;
  EDiscovered _eDiscovered = EDiscovered::Non;
  bool _showRedPoint = false;
  engine::Tween _shake;
  engine::Tween _bounce;
  engine::Tween _callDelay;
};
