// PoolFrontEnd: what the pool front-ends (PoolItemMsg, PoolLogicMsg, PoolFxMsg, PoolAudioMsg)
// share. Each is a component of the game's persistent scene; its node is the default parent
// of objects in use (TfRoot) and its child "UnUse" (inactive) the parking node of its kinds
// (TfUnUse). A missing "UnUse" child is created; the child is always made inactive, so parked
// objects are neither shown nor simulated.
#pragma once
#include <span>
#include <string>

#include "engine/scene/Component.h"
#include "game/pool/EPrefabType.h"

namespace engine {
class Node;
}

class PoolFrontEnd : public engine::Component {
 protected:
  // Called from onCreate: finds the parking child and registers it for the kinds.
  void AttachFrontEnd(engine::Node*& tfRoot, engine::Node*& tfUnUse, std::span<const EPrefabType> kinds);
  // Called from onDestroy: forgets the nodes if they are still this front-end's.
  void DetachFrontEnd(engine::Node*& tfRoot, engine::Node*& tfUnUse, std::span<const EPrefabType> kinds);
  bool wantsUpdate() const override { return false; }
  // Builds the node "<name>" with an inactive "UnUse" child under parent.
  static engine::Node* MakeFrontEndNode(engine::Node& parent, const std::string& name);
};

// Each front-end class has its own pair of nodes, for the kinds it parks (Self::kParkedKinds).
template <typename Self> class PoolFrontEndOf : public PoolFrontEnd {
 public:
  static engine::Node* TfRoot() { return _tfRoot; }
  static engine::Node* TfUnUse() { return _tfUnUse; }

 protected:
  void onCreate() override { AttachFrontEnd(_tfRoot, _tfUnUse, Self::kParkedKinds); }
  void onDestroy() override { DetachFrontEnd(_tfRoot, _tfUnUse, Self::kParkedKinds); }
  static inline engine::Node* _tfRoot = nullptr;
  static inline engine::Node* _tfUnUse = nullptr;
};
