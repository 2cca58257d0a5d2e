// PrefabInfo: one pool request: which template, what kind, where the object goes while in
// use, its owner in the logical tree, the callbacks and the request's create data.
//
// PrefabName and PrefabPath are views of texts interned by PoolManagerBase for the whole run
// (RequestPrefab interns whatever it is given), so copying a request never allocates for them.
#pragma once
#include <string_view>

#include "engine/app/InplaceFunction.h"
#include "game/pool/EPrefabType.h"
#include "game/pool/ERequestType.h"
#include "game/pool/IPrefabCreateData.h"

namespace engine {
class Node;
}
class PrefabObject;
class GamePrefabObject;

// A callback that receives a pooled object (ready callbacks, return callbacks). Its captures
// live inside it: requests are made and copied in the middle of battle frames.
using PrefabCall = engine::InplaceFunction<void(PrefabObject*), 112>;

struct PrefabInfo {
  std::string_view PrefabName;  // template key; also the scene object's name
  std::string_view PrefabPath;  // "Prefabs/<kind>/<key>"; the key of the pool
  EPrefabType PrefabType = EPrefabType::Item;
  engine::Node* PhysicalParent = nullptr;   // where the object sits in use; none: its parking node
  GamePrefabObject* LogicParent = nullptr;  // returned together with this owner
  PrefabCall Call;                          // runs each time the object is ready for this request
  PrefabCall DestroyCall;                   // runs when the object is returned
  ERequestType RequestType = ERequestType::Use;
  PrefabCreateDataPtr CreateData;  // request-specific data read when enabled
};
