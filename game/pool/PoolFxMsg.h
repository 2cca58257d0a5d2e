// PoolFxMsg: the pool front-end for effects (impacts, muzzle flashes, explosions). Effects
// return themselves when their particles have finished. Create it with PoolFxMsg::Create(root),
// or author a node with the component "PoolFxMsg" and an inactive child "UnUse".
#pragma once
#include <array>
#include <string_view>

#include "game/pool/PoolFrontEnd.h"
#include "game/pool/PrefabInfo.h"

class PoolFxMsg : public PoolFrontEndOf<PoolFxMsg> {
 public:
  const char* typeName() const override { return "PoolFxMsg"; }

  static constexpr std::array<EPrefabType, 1> kParkedKinds{EPrefabType::Fx};

  // Plays an effect under parent (default TfRoot).
  static GamePrefabObject* Spawn(std::string_view key, engine::Node* parent = nullptr, GamePrefabObject* logicParent = nullptr,
                                 PrefabCreateDataPtr createData = nullptr, PrefabCall call = nullptr);
  // Preloads one effect instance (if none is free), parked.
  static void Pretreatment(std::string_view key);

  static PoolFxMsg* Create(engine::Node& parent);
};
