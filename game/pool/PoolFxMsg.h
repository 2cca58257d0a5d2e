// PoolFxMsg: the pool front-end for effects (impacts, muzzle flashes, explosions). Effects
// return themselves when their particles have finished. Create it with PoolFxMsg::Create(root),
// or author a node with the component "PoolFxMsg" and an inactive child "UnUse".
#pragma once
#include <string_view>

#include "game/pool/PoolFrontEnd.h"
#include "game/pool/PrefabInfo.h"

class PoolFxMsg : public PoolFrontEnd {
 public:
  const char* typeName() const override { return "PoolFxMsg"; }

  static engine::Node* TfRoot() { return _tfRoot; }
  static engine::Node* TfUnUse() { return _tfUnUse; }

  // Plays an effect under parent (default TfRoot).
  static GamePrefabObject* Spawn(std::string_view key, engine::Node* parent = nullptr, GamePrefabObject* logicParent = nullptr,
                                 PrefabCreateDataPtr createData = nullptr, PrefabCall call = nullptr);
  // Preloads one effect instance (if none is free), parked.
  static void Pretreatment(std::string_view key);

  static PoolFxMsg* Create(engine::Node& parent);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  static inline engine::Node* _tfRoot = nullptr;
  static inline engine::Node* _tfUnUse = nullptr;
};
