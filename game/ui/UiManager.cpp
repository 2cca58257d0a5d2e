/*
 * Routes the opening and closing of screens to the layers found in the UI tree. onCreate caches
 * the layers and helper nodes in static pointers, which the static functions use until onDestroy
 * clears them, so adding a screen outside that span throws. The Add functions differ only in the
 * layer, in page or cell, and in the order value they pass on. Remove goes the other way, from the
 * object's own layer value back to the layer and then to the pool. Two events drive the head-panel
 * root, and the Escape key is polled each update.
 */
#include "game/ui/UiManager.h"

#include <map>
#include <string>

#include "engine/app/ContentError.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/GameMainCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolManagerBase.h"
#include "game/ui/PrefabUi.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiHouseAd.h"
#include "game/ui/UiLayerBase.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using PH = EventSystemEx::PayloadHandler;

// Gives null both when the node is absent and when it carries no layer component. onCreate stores
// that null without complaint; the error comes from Need at the first attempt to add something.
UiLayerBase* FindLayer(engine::Node& root, const char* name) {
  engine::Node* n = root.find(name);
  return n ? n->getComponent<UiLayerBase>() : nullptr;
}

// A layer missing from the UI root is bad content (the root comes from Persistent/UiRoot):
// the run stops with a content error naming it.
UiLayerBase& Need(UiLayerBase* layer, const char* name) {
  if (!layer) throw engine::ContentError("Persistent/UiRoot.json", std::string("the UI root has no layer ") + name);
  return *layer;
}
}  // namespace

const std::string& UiManager::SortingLayerName(EUiSortingLayer layer) {
  static const std::map<EUiSortingLayer, std::string> names = {
      {EUiSortingLayer::UiLayerBasic, "UiLayerBasic"},     {EUiSortingLayer::UiLayerFunction, "UiLayerFunction"},
      {EUiSortingLayer::UiLayerDialog, "UiLayerDialog"},   {EUiSortingLayer::UiLayerTips, "UiLayerTips"},
      {EUiSortingLayer::UiLayerLoading, "UiLayerLoading"}, {EUiSortingLayer::UiLayerGuide, "UiLayerGuide"},
  };
  // The function returns a reference, so an unknown value needs an empty string that outlives the
  // call.
  static const std::string none;
  auto it = names.find(layer);
  return it == names.end() ? none : it->second;
}

void UiManager::onCreate() {
  engine::Node& root = node();
  _uiRoot = &root;
  _tfUnUse = root.find("UnUse");
  _layerTips = FindLayer(root, "Canvas UI Tips");
  _layerBasic = FindLayer(root, "Canvas UI Basic");
  _layerDialog = FindLayer(root, "Canvas UI Dialog");
  _layerLoading = FindLayer(root, "Canvas UI Loading");
  _layerFunction = FindLayer(root, "Canvas UI Function");
  _uiHeadRoot = _layerBasic ? _layerBasic->node().find("HeadRoot") : nullptr;
  _uiHeadCanvas = _uiHeadRoot ? _uiHeadRoot->getComponent<engine::Canvas>() : nullptr;
  // The head panels stay hidden until a SyncUiHeadState event turns them on.
  if (_uiHeadCanvas) _uiHeadCanvas->setEnabled(false);
  _tfPoolsRoot = root.find("Pools/Root");
  if (_tfUnUse) PoolManagerBase::SetParkingNode(EPrefabType::Ui, _tfUnUse);
  // Screens hanging on a returned page are closed through Remove, so their layers stay right.
  PoolManagerBase::SetScreenRemover([](PrefabObject* ui) { Remove(ui); });
  // The handlers are bound to this object, so onDestroy has to take back the same pairs of event
  // and method.
  EventSystemEx::Register<EGameEvent::SyncUiHeadState>(PH::Of<&UiManager::EsSyncHeadPanelState>(this));
  EventSystemEx::Register<EGameEvent::SyncAimState>(PH::Of<&UiManager::EsSyncAimState>(this));
}

void UiManager::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::SyncUiHeadState>(PH::Of<&UiManager::EsSyncHeadPanelState>(this));
  EventSystemEx::UnRegister<EGameEvent::SyncAimState>(PH::Of<&UiManager::EsSyncAimState>(this));
  // Runs before the pointers are cleared, because the pool is told which node to let go of.
  if (_tfUnUse) PoolManagerBase::UnsetParkingNode(EPrefabType::Ui, _tfUnUse);
  PoolManagerBase::SetScreenRemover(nullptr);
  _layerBasic = _layerFunction = _layerDialog = _layerTips = _layerLoading = nullptr;
  _uiRoot = _uiHeadRoot = _tfPoolsRoot = _tfUnUse = nullptr;
  _uiHeadCanvas = nullptr;
}

UiLayerBase* UiManager::Layer(EUiSortingLayer layer) {
  switch (layer) {
    case EUiSortingLayer::UiLayerBasic: return _layerBasic;
    case EUiSortingLayer::UiLayerFunction: return _layerFunction;
    case EUiSortingLayer::UiLayerDialog: return _layerDialog;
    case EUiSortingLayer::UiLayerTips: return _layerTips;
    case EUiSortingLayer::UiLayerLoading: return _layerLoading;
    // UiLayerGuide has a sorting name but no layer pointer, so it ends here too and Remove throws
    // for it.
    default: return nullptr;
  }
}

GamePrefabObject* UiManager::AddBasicCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent,
                                          PrefabCall call) {
  // The zero is the order value and the null after it the data: basic cells carry no payload.
  return Need(_layerBasic, "Basic").AddCell(uiName, physicalParent, logicParent, 0, nullptr, std::move(call));
}

GamePrefabObject* UiManager::AddBasicCell(std::string_view uiName, PrefabCall call) {
  return Need(_layerBasic, "Basic").AddCell(uiName, nullptr, nullptr, 0, nullptr, std::move(call));
}

GamePrefabObject* UiManager::AddFunctionFull(std::string_view uiName, Data data, engine::Node* physicalParent, PrefabCall call) {
  return Need(_layerFunction, "Function").AddFull(uiName, physicalParent, std::move(data), std::move(call));
}

GamePrefabObject* UiManager::AddFunctionCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent,
                                             Data data, PrefabCall call) {
  return Need(_layerFunction, "Function").AddCell(uiName, physicalParent, logicParent, 0, std::move(data), std::move(call));
}

GamePrefabObject* UiManager::AddDialogFull(std::string_view uiName, Data data, engine::Node* physicalParent, PrefabCall call) {
  return Need(_layerDialog, "Dialog").AddFull(uiName, physicalParent, std::move(data), std::move(call));
}

GamePrefabObject* UiManager::AddDialogCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent, Data data,
                                           PrefabCall call) {
  UiLayerBase& l = Need(_layerDialog, "Dialog");
  // Dialog cells take the layer's current order value, read at the moment of the call, where the
  // cells of the other layers pass 0.
  return l.AddCell(uiName, physicalParent, logicParent, l.CurOderIndex, std::move(data), std::move(call));
}

GamePrefabObject* UiManager::AddLoadingFull(std::string_view uiName, Data data, PrefabCall call) {
  return Need(_layerLoading, "Loading").AddFull(uiName, nullptr, std::move(data), std::move(call));
}

GamePrefabObject* UiManager::AddTipsCell(std::string_view uiName, PrefabCall call, Data uiData) {
  return Need(_layerTips, "Tips").AddCell(uiName, nullptr, nullptr, 0, std::move(uiData), std::move(call));
}

void UiManager::PrepareTipsCell(const Data& uiData) {
  // Preparing is optional work, so a missing tips layer is passed over here, while AddTipsCell
  // throws for it.
  if (_layerTips) _layerTips->PrepareCell(uiData, 0);
}

GamePrefabObject* UiManager::AddUiTopCanvas(std::string_view topName) {
  UiLayerBase& l = Need(_layerDialog, "Dialog");
  // A top canvas is a dialog cell without parents, data or callback, added at the layer's current
  // order value.
  return l.AddCell(topName, nullptr, nullptr, l.CurOderIndex, nullptr, nullptr);
}

void UiManager::Remove(PrefabObject* obj) {
  // The cast turns null, and objects that are not PrefabUi, into null, so both are ignored.
  auto* ui = dynamic_cast<PrefabUi*>(obj);
  if (!ui) return;
  UiLayerBase* layer = Layer(ui->Data.UiSortingLayer);
  // Checked before the active test, so an object with an unknown layer throws even when it is
  // already closed.
  if (!layer)
    throw std::out_of_range("UiManager.Remove: " + std::to_string(static_cast<int>(ui->Data.UiSortingLayer)) + " is not a UI layer");
  if (!ui->IsActive) return;  // already closed
  // The layer does its bookkeeping while the object is still open; PrefabDestroy comes after it.
  layer->OnRemove(*ui);
  ui->PrefabDestroy();
}

bool UiManager::BackKey() {
  // The loading cover and the tips take no keys: while the cover is up nothing is closed.
  if (UILoading::Covering()) return false;
  // A house advert takes the key: nothing under it opens or closes.
  if (UiHouseAd::Showing()) return true;
  // Only the current full page of a layer is asked, not its cells. If the dialog page is inactive
  // or declines the key, the function page is asked next, then the basic one.
  for (UiLayerBase* layer : {_layerDialog, _layerFunction, _layerBasic}) {
    if (!layer || !layer->CurFullUi()) continue;
    auto* top = dynamic_cast<PrefabUi*>(layer->CurFullUi()->PrefabBase);
    if (top && top->IsActive && top->OnBackKey()) return true;
  }
  return false;
}

void UiManager::onUpdate() {
  static const engine::KeyCode kEscape = engine::Keys::fromName("Escape");
  // The result is dropped: a key that no screen takes has no further effect here.
  if (engine::Input::keyPressed(kEscape)) BackKey();
}

void UiManager::PlaceOverWorld(engine::RectTransform& cell, const engine::Vec3& world) {
  // Without a head root or a camera the cell keeps its position and scale.
  if (!_uiHeadRoot || !GameMainCamera::CurCamera()) return;
  auto* parent = _uiHeadRoot->getComponent<engine::RectTransform>();
  if (!parent) return;
  const bool visible = GameMainCamera::WorldToScreen(world).z > 0.f;
  // The position is written before the scale returns to 1, so a cell coming back into view does
  // not appear at its old place. The scale is overwritten on each call, so a cell cannot keep a
  // scale of its own on this node.
  if (visible) GameMainCamera::World2UI(world, *parent, cell);
  cell.node().setLocalScale(visible ? engine::Vec3(1.f) : engine::Vec3(0.f));
}

void UiManager::Pretreatment(std::string_view uiName, int count, std::function<void()> loadCall) {
  PoolManagerBase::PretreatmentPrefab(EPretreatmentType::Normal, uiName, EPrefabType::Ui, _tfPoolsRoot, count, std::move(loadCall));
}

void UiManager::EsSyncHeadPanelState(const EventBool& data) {
  // Stored even when there is no canvas, so HeadUiState still reports the last event.
  _headUiState = data.Value;
  if (_uiHeadCanvas) _uiHeadCanvas->setEnabled(_headUiState);
}

void UiManager::EsSyncAimState(const EventBool& data) {
  if (!_uiHeadRoot) return;
  const bool ready = data.Value;
  // A quick change of aim can arrive while the last tween is running; without the kill, two tweens
  // would drive the same scale.
  engine::Tweens::killTarget(_uiHeadRoot);
  if (ready)
    engine::Tweens::scale(*_uiHeadRoot, engine::Vec3(1.f), _zoomInTime);
  else
    engine::Tweens::scale(*_uiHeadRoot, HeadScale, _zoomOutTime);
}

void UiManager::WarmGlyphs() {
  // Labels live under the UI root only: the stage and the parked figures and effects (thousands
  // of nodes) are not walked.
  if (!_uiRoot) return;
  std::vector<engine::Text*> texts;
  _uiRoot->getComponentsInChildren(texts);
  for (engine::Text* t : texts) engine::Fonts::warmPrintable(t->fontStyle(), t->pixelSize());
}

void UiManager::ResetForTests() {
  // Clears pointers and the flag only; event handlers and pool hooks are taken back by onDestroy.
  _layerBasic = _layerFunction = _layerDialog = _layerTips = _layerLoading = nullptr;
  _uiRoot = _uiHeadRoot = _tfPoolsRoot = _tfUnUse = nullptr;
  _uiHeadCanvas = nullptr;
  _uiCamera = nullptr;
  _headUiState = false;
}
