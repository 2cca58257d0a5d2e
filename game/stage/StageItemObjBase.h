// StageItemObjBase: a stage item placed by a stage record (alarms, barrels, exit doors): its
// data row, hit points and head panel. It sits on layer StageItem (20), places itself on its
// record and announces itself with CreateStageItem each time it is put into use.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventData.h"
#include "game/data/DtStageItem.h"
#include "game/data/EObjType.h"
#include "game/data/StageSo.h"
#include "game/pool/PrefabObj.h"
#include "game/stage/ESceneObjType.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine
class IAttack;
class CharacterNpc;

class StageItemObjBase : public PrefabObj, public IEventData {
 public:
  const char* typeName() const override { return "StageItemObjBase"; }

  const DtStageItemData* DtItemData = nullptr;
  bool IsDead = false;
  ESceneObjType SceneObjType = ESceneObjType::Non;
  std::shared_ptr<const ::EditorStageObjData> EditorStageObjData;

  int32_t ID() const { return DtItemData ? DtItemData->id : 0; }
  std::string Title() const { return DtItemData ? DtItemData->name : std::string(); }
  std::string ItemDescribe() const { return DtItemData ? DtItemData->des : std::string(); }
  EObjType ObjType() const { return static_cast<EObjType>(DtItemData ? DtItemData->objType : 0); }
  int32_t CurHp() const { return _curHp; }

  virtual void UnderAttack(int damage, float distance);
  // Sends every distinct zombie with a collider within radius running to this item.
  void AlarmAttractZombie(float radius);

  // Where the game makes stage-item head panels (set by the UI): asked each time the item is
  // put into use; the panel, once it exists, is handed back through SetHeadPanel.
  static inline std::function<void(StageItemObjBase& item)> CreateHeadPanelHook;
  void SetHeadPanel(PrefabObject* panel) { _uiHeadPanel = panel; }
  PrefabObject* HeadPanel() const { return _uiHeadPanel; }
  // Where its panel floats: the authored "HeadPanel" node on top of the item, else the item.
  engine::Node* HeadPanelAnchor();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void RemoveHeadPanel();

  int32_t _curHp = 0;
  IAttack* _attacker = nullptr;
  PrefabObject* _uiHeadPanel = nullptr;
  static inline engine::Collider* Colliders[100] = {};
  static inline std::vector<CharacterNpc*> HitObjs;
};
