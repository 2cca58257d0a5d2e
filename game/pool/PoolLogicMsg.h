// PoolLogicMsg: the pool front-end for logic objects (managers and game modes without art).
// Create it with PoolLogicMsg::Create(root), or author a node with the component
// "PoolLogicMsg" and an inactive child "UnUse".
#pragma once
#include <array>
#include <string_view>

#include "game/pool/PoolFrontEnd.h"
#include "game/pool/PrefabInfo.h"

class PoolLogicMsg : public PoolFrontEndOf<PoolLogicMsg> {
 public:
  const char* typeName() const override { return "PoolLogicMsg"; }

  static constexpr std::array<EPrefabType, 1> kParkedKinds{EPrefabType::Logic};

  // Puts a logic object into use under parent (default TfRoot), with no logic parent.
  static GamePrefabObject* InstanceLogic(std::string_view key, PrefabCall call = nullptr, engine::Node* parent = nullptr,
                                         PrefabCreateDataPtr createData = nullptr);

  static PoolLogicMsg* Create(engine::Node& parent);
};
