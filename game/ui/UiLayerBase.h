// UiLayerBase: one of the five UI layers (a canvas under the UI root). It keeps the layer's
// page stack: the topmost full page, whose logical parent is the page below it, and the
// next sorting order for full pages.
#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/pool/EUiSortingLayer.h"
#include "game/pool/PrefabInfo.h"

class GamePrefabObject;
class PrefabUi;
struct IUiDataBase;
struct PrefabCreateUiData;

class UiLayerBase : public engine::Component {
 public:
  explicit UiLayerBase(EUiSortingLayer layer) : Layer(layer) {}
  const char* typeName() const override { return "UiLayerBase"; }

  EUiSortingLayer Layer;
  int CurOderIndex = 0;
  GamePrefabObject* CurFullUi() const { return _curFullUi; }

  // Opens a full page on this layer over the current top page.
  virtual GamePrefabObject* AddFull(std::string_view name, engine::Node* physicalParent, std::shared_ptr<IUiDataBase> uiData,
                                    PrefabCall call);
  // Records an existing object as the top page (only the loading layer supports it).
  virtual void AddFull(GamePrefabObject* existing);
  // Opens a cell: the page stack is not touched.
  GamePrefabObject* AddCell(std::string_view name, engine::Node* physicalParent, GamePrefabObject* logicParent, int order,
                            std::shared_ptr<IUiDataBase> uiData, PrefabCall call);
  // Wraps a payload record for cells of this layer ahead of its first showing (under a loading
  // cover), so showing a cell with it later makes nothing; without a payload, makes the record
  // such cells of this order share.
  void PrepareCell(const std::shared_ptr<IUiDataBase>& uiData, int order);
  // Bookkeeping when one of this layer's objects closes (before it is released).
  void OnRemove(PrefabUi& ui);

 protected:
  void onCreate() override;
  // The sorting order of the next full page (function and loading: the counter, then +1).
  virtual int NextFullOrder() { return CurOderIndex++; }
  GamePrefabObject* _curFullUi = nullptr;

 private:
  // The kept wrapping of a payload record for a cell of this layer and order.
  std::shared_ptr<const PrefabCreateUiData> Wrapped(std::shared_ptr<IUiDataBase> uiData, int order);
  // The shared record of cells without a payload, for this layer and order.
  std::shared_ptr<const PrefabCreateUiData> Shared(int order);
};

class UiLayerBasic : public UiLayerBase {
 public:
  UiLayerBasic() : UiLayerBase(EUiSortingLayer::UiLayerBasic) {}
  const char* typeName() const override { return "UiLayerBasic"; }
};

class UiLayerFunction : public UiLayerBase {
 public:
  UiLayerFunction() : UiLayerBase(EUiSortingLayer::UiLayerFunction) {}
  const char* typeName() const override { return "UiLayerFunction"; }
};

// Dialog pages raise the counter first, so the first dialog sits at order 1.
class UiLayerDialog : public UiLayerBase {
 public:
  UiLayerDialog() : UiLayerBase(EUiSortingLayer::UiLayerDialog) {}
  const char* typeName() const override { return "UiLayerDialog"; }

 protected:
  int NextFullOrder() override { return ++CurOderIndex; }
};

class UiLayerTips : public UiLayerBase {
 public:
  UiLayerTips() : UiLayerBase(EUiSortingLayer::UiLayerTips) {}
  const char* typeName() const override { return "UiLayerTips"; }
};

class UiLayerLoading : public UiLayerBase {
 public:
  UiLayerLoading() : UiLayerBase(EUiSortingLayer::UiLayerLoading) {}
  const char* typeName() const override { return "UiLayerLoading"; }
  void AddFull(GamePrefabObject* existing) override { _curFullUi = existing; }
};
