// UiManager: the only way screens are opened and closed. It owns the five UI layers of the
// persistent UI root ("Canvas UI Basic/Function/Dialog/Tips/Loading"), the parking place of
// released UI objects ("UnUse"), the pre-creation area ("Pools/Root") and the head-panel root
// ("HeadRoot" under the basic layer). Full pages stack per layer; cells sit inside a parent.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"
#include "game/core/EventData.h"
#include "game/pool/EUiSortingLayer.h"
#include "game/pool/PrefabInfo.h"

namespace engine {
class RectTransform;
class Camera;
class Canvas;
class Node;
}  // namespace engine
class GamePrefabObject;
class PrefabObject;
class UiLayerBase;
struct IUiDataBase;

class UiManager : public engine::Component {
 public:
  const char* typeName() const override { return "UiManager"; }
  static constexpr engine::Vec3 HeadScale{1.68f, 1.68f, 0.f};

  using Data = std::shared_ptr<IUiDataBase>;
  static GamePrefabObject* AddBasicCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent,
                                        PrefabCall call = nullptr);
  static GamePrefabObject* AddBasicCell(std::string_view uiName, PrefabCall call = nullptr);
  static GamePrefabObject* AddFunctionFull(std::string_view uiName, Data data = nullptr, engine::Node* physicalParent = nullptr,
                                           PrefabCall call = nullptr);
  static GamePrefabObject* AddFunctionCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent,
                                           Data data = nullptr, PrefabCall call = nullptr);
  static GamePrefabObject* AddDialogFull(std::string_view uiName, Data data = nullptr, engine::Node* physicalParent = nullptr,
                                         PrefabCall call = nullptr);
  static GamePrefabObject* AddDialogCell(std::string_view uiName, engine::Node* physicalParent, GamePrefabObject* logicParent,
                                         Data data = nullptr, PrefabCall call = nullptr);
  static GamePrefabObject* AddLoadingFull(std::string_view uiName, Data data = nullptr, PrefabCall call = nullptr);
  static GamePrefabObject* AddTipsCell(std::string_view uiName, PrefabCall call = nullptr, Data uiData = nullptr);
  // Wraps a tips cell's payload record now (see UiLayerBase::PrepareCell).
  static void PrepareTipsCell(const Data& uiData);
  static GamePrefabObject* AddUiTopCanvas(std::string_view topName);
  // Closes a UI object: page-stack bookkeeping on its layer, then back to its pool (with
  // every cell and page that hangs on it). Throws std::out_of_range for an unknown layer.
  static void Remove(PrefabObject* ui);
  // Esc: offers the key to the top screen of the dialog layer, then of the function layer,
  // then of the basic layer; the first that takes it stops the walk. False when none did.
  static bool BackKey();
  // Pre-creates count idle instances of a UI template; loadCall runs when they exist.
  static void Pretreatment(std::string_view uiName, int count, std::function<void()> loadCall = nullptr);
  // Every label under the UI root (shown, parked or pre-created) gets the printable characters
  // of its font at its size into the glyph atlas: a talk line or a number with a glyph seen for
  // the first time would otherwise be drawn into the atlas as it shows. Work for a cover
  // (start-up, stage loads); a font and size done once is not done again.
  static void WarmGlyphs();

  static engine::Camera* UiCamera() { return _uiCamera; }
  static void SetUiCamera(engine::Camera* camera) { _uiCamera = camera; }
  // Forgets the layers, the UI camera and the head-panel root (between test runs).
  static void ResetForTests();
  HG_STATIC_RESET(UiManager, ResetForTests);
  static engine::Node* UIHeadRoot() { return _uiHeadRoot; }
  // Places a cell of the head-panel root over a world point of the main camera's view; a
  // point behind the camera hides the cell (scale 0) rather than mirror it onto the screen.
  static void PlaceOverWorld(engine::RectTransform& cell, const engine::Vec3& world);
  static engine::Node* TfPoolsRoot() { return _tfPoolsRoot; }
  static engine::Node* TfUnUse() { return _tfUnUse; }
  static bool HeadUiState() { return _headUiState; }
  static UiLayerBase* Layer(EUiSortingLayer layer);
  // The engine sorting layer name of a layer ("UiLayerDialog").
  static const std::string& SortingLayerName(EUiSortingLayer layer);
  // How long the head panels take to grow and shrink with the scope (set by the weapon).
  static void SetHeadScaleTimes(float zoomIn, float zoomOut) {
    _zoomInTime = zoomIn;
    _zoomOutTime = zoomOut;
  }

 protected:
  void onCreate() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  void EsSyncHeadPanelState(const EventBool& data);
  void EsSyncAimState(const EventBool& data);
  static inline UiLayerBase* _layerBasic = nullptr;
  static inline UiLayerBase* _layerFunction = nullptr;
  static inline UiLayerBase* _layerDialog = nullptr;
  static inline UiLayerBase* _layerTips = nullptr;
  static inline UiLayerBase* _layerLoading = nullptr;
  static inline engine::Camera* _uiCamera = nullptr;
  static inline engine::Node* _uiRoot = nullptr;  // the node of this component
  static inline engine::Node* _uiHeadRoot = nullptr;
  static inline engine::Canvas* _uiHeadCanvas = nullptr;
  static inline engine::Node* _tfPoolsRoot = nullptr;
  static inline engine::Node* _tfUnUse = nullptr;
  static inline bool _headUiState = false;
  static inline float _zoomInTime = 0.2f;
  static inline float _zoomOutTime = 0.2f;
};
