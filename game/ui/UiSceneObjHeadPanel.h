// UiSceneObjHeadPanel: the icon floating over a stage item (barrel, gas tank, alarm, safe
// house): the common atlas's "ObjIcon" + the item's kind. A cell under the head-panel root,
// placed over the item each frame after everything has moved, gone with the item.
#pragma once
#include "engine/app/Math.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Image;
class Node;
class RectTransform;
}  // namespace engine
class StageItemObjBase;

class UiSceneObjHeadPanel : public PrefabUi {
 public:
  const char* typeName() const override { return "UiSceneObjHeadPanel"; }
  static constexpr engine::Vec3 V3Up{0.f, 0.5f, 0.f};

  engine::Image* imgIcon = nullptr;

  void Init(StageItemObjBase& stageItemObj, engine::Node* tfHead);
  void DestroyPanel();
  bool IsShow() const { return _isShow; }
  StageItemObjBase* StageItem() const { return _stageItemObj; }

  // Makes stage items carry their panels (once, at start-up).
  static void InstallStageItemHooks();

 protected:
  void PrefabAwake() override;
  void PrefabDisable() override;
  void onLateUpdate() override;
  bool wantsLateUpdate() const override { return true; }

 private:
  void Place();
  StageItemObjBase* _stageItemObj = nullptr;
  engine::Node* _tfHead = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  bool _isShow = false;
};
