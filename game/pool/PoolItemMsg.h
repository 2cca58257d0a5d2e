// PoolItemMsg: the pool front-end for items (characters, weapons, projectiles, stage objects,
// the hub). Its node is the default parent of items in use; its child "UnUse" parks them.
// Create it in the persistent scene with PoolItemMsg::Create(root), or author a node with the
// component "PoolItemMsg" and an inactive child "UnUse".
#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "game/pool/PoolFrontEnd.h"
#include "game/pool/PrefabInfo.h"

class PoolItemMsg : public PoolFrontEndOf<PoolItemMsg> {
 public:
  const char* typeName() const override { return "PoolItemMsg"; }

  static constexpr std::array<EPrefabType, 1> kParkedKinds{EPrefabType::Item};

  // Puts an item into use under parent (default TfRoot); `call` runs when it is ready.
  static GamePrefabObject* GetObj(std::string_view key, engine::Node* parent = nullptr, GamePrefabObject* logicParent = nullptr,
                                  PrefabCreateDataPtr createData = nullptr, PrefabCall call = nullptr);
  // Preloads items up to `count` free ones, parked; loadedCall runs when they have loaded.
  static void PretreatmentItem(std::string_view key, int count, std::function<void()> loadedCall = nullptr,
                               PrefabCreateDataPtr createData = nullptr);

  // Builds the node "PoolItemMsg" with its "UnUse" child under parent and adds the component.
  static PoolItemMsg* Create(engine::Node& parent);
};
