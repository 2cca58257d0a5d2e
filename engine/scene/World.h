// World: the scene the engine runs. It holds two roots: the persistent root, whose content
// lives for the whole run, and the scene root, replaced when a stage scene is loaded (the
// swap happens at a frame boundary). It keeps the lists of live components and calls their
// per-frame callbacks; the lists tolerate adds, removes and re-parenting while iterated.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The current world (the one the engine runs); set when a world is created.
  static World* current();

  Node& persistentRoot() { return *_persistent; }
  Node& sceneRoot() { return *_scene; }
  const std::string& sceneName() const { return _sceneName; }

  // Replaces the scene root at the next frame boundary, then calls onLoaded.
  void loadScene(std::string name, std::function<std::unique_ptr<Node>()> build, std::function<void()> onLoaded = {});
  // Destroys a node (and its subtree) at the end of the frame.
  void destroyLater(Node* node);

  // Frame phases (called by the engine's loop).
  void update();
  void lateUpdate();
  // End of frame: pending destroys, then a pending scene swap.
  void endFrame();
  void applicationQuit();

  size_t liveComponentCount() const { return _liveCount; }

 private:
  friend class Node;
  friend class Component;
  void componentLive(Component* c);
  void componentDead(Component* c);
  void compact(std::vector<Component*>& list, bool late);
  static void dropTree(std::unique_ptr<Node>& root);

  std::unique_ptr<Node> _persistent;
  std::unique_ptr<Node> _scene;
  std::string _sceneName;
  std::vector<Component*> _updates;
  std::vector<Component*> _lateUpdates;
  bool _updatesHoles = false;
  bool _lateHoles = false;
  uint32_t _updatesGen = 1;  // counts compactions: older remembered slots are stale
  uint32_t _lateGen = 1;
  size_t _liveCount = 0;
  std::vector<Node*> _toDestroy;
  struct PendingScene {
    std::string name;
    std::function<std::unique_ptr<Node>()> build;
    std::function<void()> onLoaded;
  };
  std::unique_ptr<PendingScene> _pendingScene;
};

}  // namespace engine
