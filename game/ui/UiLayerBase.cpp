#include "game/ui/UiLayerBase.h"

#include <vector>

#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolManagerBase.h"
#include "game/ui/PrefabUi.h"
#include "game/ui/UiManager.h"

void UiLayerBase::onCreate() {
  if (auto* canvas = node().getComponent<engine::Canvas>()) canvas->setSortingLayerName(UiManager::SortingLayerName(Layer));
  CurOderIndex = 0;
}

GamePrefabObject* UiLayerBase::AddFull(std::string_view name, engine::Node* physicalParent, std::shared_ptr<IUiDataBase> uiData,
                                       PrefabCall call) {
  engine::Node* parent = physicalParent ? physicalParent : &node();
  const int order = NextFullOrder();
  auto data = std::make_shared<PrefabCreateUiData>(Layer, EUiType::Full, order, std::move(uiData));
  // The new page is the top of the layer and a logical child of the page below it.
  _curFullUi = PoolManagerBase::Spawn(name, EPrefabType::Ui, parent, _curFullUi, data, std::move(call));
  return _curFullUi;
}

void UiLayerBase::AddFull(GamePrefabObject*) {
  throw std::logic_error("UiLayerBase: adding an existing page is only supported on the loading layer");
}

GamePrefabObject* UiLayerBase::AddCell(std::string_view name, engine::Node* physicalParent, GamePrefabObject* logicParent, int order,
                                       std::shared_ptr<IUiDataBase> uiData, PrefabCall call) {
  engine::Node* parent = physicalParent ? physicalParent : &node();
  if (!uiData) return PoolManagerBase::Spawn(name, EPrefabType::Ui, parent, logicParent, Shared(order), std::move(call));
  return PoolManagerBase::Spawn(name, EPrefabType::Ui, parent, logicParent, Wrapped(std::move(uiData), order), std::move(call));
}

void UiLayerBase::PrepareCell(const std::shared_ptr<IUiDataBase>& uiData, int order) {
  if (uiData)
    Wrapped(uiData, order);
  else
    Shared(order);
}

std::shared_ptr<const PrefabCreateUiData> UiLayerBase::Shared(int order) {
  // Cells without data of their own (damage numbers, panels) share one immutable record per
  // layer and order, so showing one allocates nothing.
  static std::vector<std::shared_ptr<const PrefabCreateUiData>> shared;
  for (const auto& d : shared)
    if (d->UiSortingLayer == Layer && d->OderLayer == order) return d;
  shared.push_back(std::make_shared<const PrefabCreateUiData>(Layer, EUiType::Cell, order, nullptr));
  return shared.back();
}

std::shared_ptr<const PrefabCreateUiData> UiLayerBase::Wrapped(std::shared_ptr<IUiDataBase> uiData, int order) {
  // A caller that shows its cells again and again with the same few payload records (the
  // head-shot streak) finds the record it wrapped before; the last few wrappings are kept.
  static std::vector<std::shared_ptr<const PrefabCreateUiData>> wrapped;
  for (const auto& d : wrapped)
    if (d->UiData == uiData && d->UiSortingLayer == Layer && d->OderLayer == order) return d;
  constexpr size_t kKept = 16;
  if (wrapped.size() == kKept) wrapped.erase(wrapped.begin());
  if (wrapped.capacity() < kKept) wrapped.reserve(kKept);
  wrapped.push_back(std::make_shared<const PrefabCreateUiData>(Layer, EUiType::Cell, order, std::move(uiData)));
  return wrapped.back();
}

void UiLayerBase::OnRemove(PrefabUi& ui) {
  if (ui.Data.UiType != EUiType::Full) return;
  CurOderIndex -= 1;
  GamePrefabObject* parent = ui.CurGamePrefab ? ui.CurGamePrefab->Info.LogicParent : nullptr;
  auto* below = parent ? dynamic_cast<PrefabUi*>(parent->PrefabBase) : nullptr;
  if (below && below->IsActive) {
    _curFullUi = parent;
    below->ResetShowUi();
  } else {
    _curFullUi = nullptr;
  }
}
