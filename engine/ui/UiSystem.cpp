#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// Sits on nodes that a touch in progress refers to; tells the UI when such a node goes.
class PointerGuard : public Component {
 public:
  ~PointerGuard() override { UiSystem::forgetNode(&node()); }
  const char* typeName() const override { return "PointerGuard"; }

 protected:
  bool wantsUpdate() const override { return false; }
};

namespace {

struct Group {
  int layer;
  int order;
  int sequence;  // place in the walk, for ties
};

struct PointerState {
  bool down = false;
  Vec2 position{0.f};
  Vec2 pressPosition{0.f};
  Vec2 delta{0.f};
  bool pendingMove = false;
  Vec2 movePosition{0.f};
  Node* hover = nullptr;
  Node* press = nullptr;
  Node* drag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
};

// One node of the last full walk, in walk order (a parent before its children). Frames in
// which the tree did not change replay these instead of walking: only rects whose own
// settings or parent rect changed are redone, only items whose node moved are recomputed.
struct Entry {
  Node* node = nullptr;
  RectTransform* rt = nullptr;
  FadeGroup* fade = nullptr;        // active and enabled
  HorizontalLayout* row = nullptr;  // active and enabled
  Selectable* control = nullptr;    // a control showing its state on its subtree
  int parent = -1;                  // entry of the parent node; -1 for a root canvas's node
  int root = 0;                     // index in State::roots
  int slot = -1;                    // its draw item's place in State::sorted; -1 without one
  uint32_t rtVersion = 0;
  uint64_t nodeVersion = 0;
  Rect rect;
  float alpha = 1.f;
  bool hittable = true;
  bool rectChanged = false;  // during a replay
  // How the controls at and above it draw their subtrees (scale about their centres), on the
  // screen, after the placement; identity when none does.
  Affine2 feedback;
};

struct RootInfo {
  Canvas* canvas = nullptr;
  uint64_t nodeVersion = 0;
  Mat4 inverse{1.f};
  Affine2 toScreen;
  float scale = 1.f;
  bool changed = false;  // during a replay
};

struct State {
  std::vector<Canvas*> canvases;
  std::vector<Entry> entries;
  std::vector<RootInfo> roots;
  std::vector<int> itemEntries;  // the entry of each item, by item index
  uint64_t treeStamp = 0;        // what the entries were walked from
  uint64_t settingsStamp = 0;
  size_t canvasCount = 0;
  Vec2 walkedScreen{-1.f};
  std::vector<UiDrawItem> items;
  std::vector<int> itemGroups;
  std::vector<Group> groups;
  std::vector<UiDrawItem> sorted;
  std::vector<int> order;
  Vec2 screen{1280.f, 720.f};
  bool screenSet = false;
  float dragThreshold = 10.f;
  std::vector<std::pair<int, PointerState>> pointers;
  std::vector<Node*> chainA, chainB;
  std::unique_ptr<UiRenderer> renderer;
  bool rendererFailed = false;
  int walkSequence = 0;
};

State& st() {
  static State s = [] {
    // Room for a battle's screens at their fullest (a crowd's head panels and damage numbers,
    // the close-ups), so a layout pass in play does not grow its lists.
    State r;
    constexpr size_t kItems = 1024;
    r.entries.reserve(kItems);
    r.itemEntries.reserve(kItems);
    r.items.reserve(kItems);
    r.itemGroups.reserve(kItems);
    r.sorted.reserve(kItems);
    r.order.reserve(kItems);
    r.groups.reserve(256);
    r.roots.reserve(16);
    r.pointers.reserve(8);  // fingers and the mouse
    r.chainA.reserve(64);
    r.chainB.reserve(64);
    return r;
  }();
  return s;
}

struct WalkState {
  bool atRoot = true;  // the root canvas's own node
  bool hasParentRect = false;
  Rect parentRect;  // the parent node's rect in its local space
  float alpha = 1.f;
  bool hittable = true;
  int group = 0;
  float scale = 1.f;
  const Mat4* rootInverse = nullptr;
  Affine2 canvasToScreen;
  Affine2 feedback;
  int parentEntry = -1;
  int root = 0;
};

// The UI components on a node. Only a full walk (after the tree changed) probes for them; the
// frames in between replay what it found.
struct UiParts {
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  FadeGroup* fade = nullptr;
  Canvas* canvas = nullptr;
  HorizontalLayout* row = nullptr;
  Selectable* control = nullptr;
};

UiParts partsOf(const Node& n) {
  UiParts p;
  for (const auto& c : n.components()) {
    Component* cp = c.get();
    if (!p.rt)
      if (auto* r = dynamic_cast<RectTransform*>(cp)) {
        p.rt = r;
        continue;
      }
    if (!p.graphic)
      if (auto* g = dynamic_cast<Graphic*>(cp)) {
        p.graphic = g;
        continue;
      }
    if (!p.fade)
      if (auto* f = dynamic_cast<FadeGroup*>(cp)) {
        p.fade = f;
        continue;
      }
    if (!p.canvas)
      if (auto* cv = dynamic_cast<Canvas*>(cp)) {
        p.canvas = cv;
        continue;
      }
    if (!p.row)
      if (auto* h = dynamic_cast<HorizontalLayout*>(cp)) {
        p.row = h;
        continue;
      }
    if (!p.control)
      if (auto* c = dynamic_cast<Selectable*>(cp); c && c->feedback()) {
        p.control = c;
        continue;
      }
  }
  return p;
}

bool sameAffine(const Affine2& a, const Affine2& b) { return a.x == b.x && a.y == b.y && a.t == b.t; }

// A node's local space → screen pixels, from its root canvas's placement.
Affine2 placement(const Node& n, const Mat4& rootInverse, const Affine2& canvasToScreen) {
  const Mat4 rel = rootInverse * n.worldMatrix();
  return canvasToScreen * Affine2{Vec2(rel[0][0], rel[0][1]), Vec2(rel[1][0], rel[1][1]), Vec2(rel[3][0], rel[3][1])};
}

// The feedback of a control's subtree: the parent's, then the control's scale about the
// centre of its rect as drawn.
Affine2 feedbackOf(const Selectable* control, const Affine2& parent, const Node& n, const Rect& own, const Mat4& rootInverse,
                   const Affine2& canvasToScreen) {
  if (!control) return parent;
  const float k = control->visualScale();
  if (k == 1.f) return parent;
  const Vec2 c = parent.apply(placement(n, rootInverse, canvasToScreen).apply(own.center()));
  const Affine2 scale{Vec2(k, 0.f), Vec2(0.f, k), c * (1.f - k)};
  return scale * parent;
}

void walk(Node& n, WalkState ws) {
  if (!n.activeInHierarchy()) return;
  State& s = st();
  const UiParts parts = partsOf(n);
  RectTransform* rt = parts.rt;
  Graphic* graphic = parts.graphic;
  FadeGroup* fade = parts.fade;
  Canvas* canvas = parts.canvas;
  HorizontalLayout* row = parts.row;
  if (canvas && !ws.atRoot) {  // a nested canvas
    if (!canvas->isActiveAndEnabled()) return;
    if (canvas->overrideSorting()) {
      s.groups.push_back({canvas->sortingLayerIndex(), canvas->sortingOrder(), s.walkSequence++});
      ws.group = static_cast<int>(s.groups.size()) - 1;
    }
  }
  Rect own;
  if (rt) {
    if (ws.atRoot) {
      const Vec2 size = canvas ? canvas->size() : Vec2(0.f);
      own = Rect{-size * 0.5f, size};
    } else {
      own = rt->syncIn(ws.hasParentRect ? &ws.parentRect : nullptr);
    }
  }
  if (fade && fade->isActiveAndEnabled()) {
    if (fade->ignoreParentGroups()) {
      ws.alpha = fade->alpha();
      ws.hittable = fade->blocksRaycasts();
    } else {
      ws.alpha *= fade->alpha();
      if (!fade->blocksRaycasts()) ws.hittable = false;
    }
  }
  Selectable* control = parts.control && parts.control->isActiveAndEnabled() ? parts.control : nullptr;
  if (control) {
    ws.alpha *= control->visualAlpha();
    ws.feedback = feedbackOf(control, ws.feedback, n, own, *ws.rootInverse, ws.canvasToScreen);
  }
  const bool arranges = row && row->isActiveAndEnabled();
  if (arranges) row->arrange();
  Entry e;
  e.node = &n;
  e.rt = rt;
  e.fade = fade && fade->isActiveAndEnabled() ? fade : nullptr;
  e.row = arranges ? row : nullptr;
  e.control = control;
  e.feedback = ws.feedback;
  e.parent = ws.parentEntry;
  e.root = ws.root;
  e.rtVersion = rt ? rt->version() : 0;
  e.rect = own;
  e.alpha = ws.alpha;
  e.hittable = ws.hittable;
  const int index = static_cast<int>(s.entries.size());
  if (graphic && graphic->isActiveAndEnabled() && rt) {
    UiDrawItem item;
    item.graphic = graphic;
    e.nodeVersion = n.transformVersion();
    const Mat4 rel = *ws.rootInverse * n.worldMatrix();
    item.toScreen = ws.canvasToScreen * Affine2{Vec2(rel[0][0], rel[0][1]), Vec2(rel[1][0], rel[1][1]), Vec2(rel[3][0], rel[3][1])};
    item.feedback = ws.feedback;
    item.rect = own;
    item.groupAlpha = ws.alpha;
    item.scale = ws.scale;
    item.hittable = ws.hittable && ws.alpha > 0.f;
    s.items.push_back(item);
    s.itemGroups.push_back(ws.group);
    s.itemEntries.push_back(index);
  }
  s.entries.push_back(e);
  ws.atRoot = false;
  ws.hasParentRect = rt != nullptr;
  ws.parentRect = own;
  ws.parentEntry = index;
  // Children by index: a layout pass never changes the tree, but be safe with its size.
  for (size_t i = 0; i < n.childCount(); ++i) walk(*n.child(i), ws);
}

// The root canvas's placement on the screen.
void placeRoot(RootInfo& r) {
  r.scale = r.canvas->scaleFactor();
  r.inverse = glm::inverse(r.canvas->node().worldMatrix());
  r.nodeVersion = r.canvas->node().transformVersion();
  r.toScreen = r.canvas->canvasToScreen();
}

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }

// Replays the last walk for a tree that has not changed since (see Entry).
void replay(bool screenChanged) {
  State& s = st();
  for (RootInfo& r : s.roots) {
    r.changed = screenChanged || r.canvas->node().transformVersion() != r.nodeVersion;
    if (r.changed) placeRoot(r);
  }
  Entry* entries = s.entries.data();
  const size_t count = s.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    const RootInfo& r = s.roots[static_cast<size_t>(e.root)];
    const Entry* p = e.parent >= 0 ? &entries[e.parent] : nullptr;
    e.rectChanged = false;
    if (e.rt) {
      if (!p) {
        if (r.changed) {
          const Vec2 size = r.canvas->size();
          const Rect own{-size * 0.5f, size};
          e.rectChanged = !sameRect(own, e.rect);
          e.rect = own;
        }
      } else if (p->rectChanged || e.rt->version() != e.rtVersion) {
        const Rect own = e.rt->syncIn(p->rt ? &p->rect : nullptr);
        e.rtVersion = e.rt->version();
        e.rectChanged = !sameRect(own, e.rect);
        e.rect = own;
      }
    }
    float alpha = p ? p->alpha : 1.f;
    bool hittable = p ? p->hittable : true;
    if (e.fade) {
      if (e.fade->ignoreParentGroups()) {
        alpha = e.fade->alpha();
        hittable = e.fade->blocksRaycasts();
      } else {
        alpha *= e.fade->alpha();
        if (!e.fade->blocksRaycasts()) hittable = false;
      }
    }
    Affine2 feedback = p ? p->feedback : Affine2{};
    if (e.control) {
      alpha *= e.control->visualAlpha();
      feedback = feedbackOf(e.control, feedback, *e.node, e.rect, r.inverse, r.toScreen);
    }
    const bool fed = !sameAffine(feedback, e.feedback);
    e.feedback = feedback;
    const bool faded = alpha != e.alpha || hittable != e.hittable;
    e.alpha = alpha;
    e.hittable = hittable;
    if (e.row) e.row->arrange();
    if (e.slot < 0) continue;
    const uint64_t version = e.node->transformVersion();
    UiDrawItem& item = s.sorted[static_cast<size_t>(e.slot)];
    item.feedback = feedback;
    if (version == e.nodeVersion && !r.changed && !e.rectChanged && !faded && !fed) continue;
    e.nodeVersion = version;
    const Mat4 rel = r.inverse * e.node->worldMatrix();
    item.toScreen = r.toScreen * Affine2{Vec2(rel[0][0], rel[0][1]), Vec2(rel[1][0], rel[1][1]), Vec2(rel[3][0], rel[3][1])};
    item.rect = e.rect;
    item.groupAlpha = alpha;
    item.scale = r.scale;
    item.hittable = hittable && alpha > 0.f;
  }
}

Node* findHandler(Node* n, uint32_t kind) {
  for (; n; n = n->parent()) {
    for (const auto& c : n->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (h->pointerEvents() & kind) && c->isActiveAndEnabled()) return n;
    }
  }
  return nullptr;
}

void guard(Node* n) {
  if (!n) return;
  for (const auto& c : n->components())
    if (dynamic_cast<PointerGuard*>(c.get())) return;
  n->addComponent<PointerGuard>();
}

PointerEventData eventData(int id, const PointerState& ps) {
  PointerEventData e;
  e.pointerId = id;
  e.position = ps.position;
  e.delta = ps.delta;
  e.pressPosition = ps.pressPosition;
  e.pressNode = ps.press;
  e.hoverNode = ps.hover;
  e.dragging = ps.dragging;
  e.eligibleForClick = ps.eligibleForClick;
  return e;
}

const Node* g_sending = nullptr;  // the node whose handlers are being called
bool g_nodeGone = false;          // it was destroyed by one of them

// Sends one event to the handlers on a node. Returns false when the node went away.
bool send(Node* n, uint32_t kind, const PointerEventData& e) {
  if (!n) return true;
  guard(n);
  const Node* outer = g_sending;
  g_sending = n;
  g_nodeGone = false;
  struct Restore {
    const Node* outer;
    ~Restore() { g_sending = outer; }
  } restore{outer};
  for (size_t i = 0; i < n->components().size(); ++i) {
    Component* c = n->components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h || !(h->pointerEvents() & kind) || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case kPointerDown: h->onPointerDown(e); break;
      case kPointerUp: h->onPointerUp(e); break;
      case kPointerClick: h->onPointerClick(e); break;
      case kPointerBeginDrag: h->onBeginDrag(e); break;
      case kPointerDrag: h->onDrag(e); break;
      case kPointerEndDrag: h->onEndDrag(e); break;
      case kPointerEnter: h->onPointerEnter(e); break;
      case kPointerExit: h->onPointerExit(e); break;
      default: break;
    }
    if (g_nodeGone) return false;  // the node was destroyed by the handler
  }
  return true;
}

PointerState* pointer(int id) {
  for (auto& [pid, ps] : st().pointers)
    if (pid == id) return &ps;
  st().pointers.emplace_back(id, PointerState{});
  return &st().pointers.back().second;
}

Node* hitNode(Vec2 p) {
  Graphic* g = UiSystem::raycast(p);
  return g ? &g->node() : nullptr;
}

// Enter and exit for the nodes that stopped or started being under the touch.
void updateHover(int id, PointerState& ps, Node* now) {
  if (ps.hover == now) return;
  State& s = st();
  s.chainA.clear();
  s.chainB.clear();
  for (Node* n = ps.hover; n; n = n->parent()) s.chainA.push_back(n);
  for (Node* n = now; n; n = n->parent()) s.chainB.push_back(n);
  Node* old = ps.hover;
  ps.hover = now;
  guard(now);
  const PointerEventData e = eventData(id, ps);
  // Copies: handlers may change what is under the touch (and may move a touch themselves, so
  // each nesting level has its own pair, kept to avoid allocating on every move).
  static std::vector<Node*> kept[4][2];
  static int depth = 0;
  std::vector<Node*> ownLeft, ownEntered;
  std::vector<Node*>& left = depth < 4 ? kept[depth][0] : ownLeft;
  std::vector<Node*>& entered = depth < 4 ? kept[depth][1] : ownEntered;
  // As deep as the chains themselves may grow: the first touch on a deeply nested button in
  // a battle grows nothing.
  if (depth < 4 && left.capacity() < 64) {
    left.reserve(64);
    entered.reserve(64);
  }
  left.assign(s.chainA.begin(), s.chainA.end());
  entered.assign(s.chainB.begin(), s.chainB.end());
  ++depth;
  struct Leave {
    ~Leave() { --depth; }
  } leave;
  (void)old;
  for (Node* n : left) {
    if (std::find(entered.begin(), entered.end(), n) != entered.end()) continue;
    if (findHandler(n, kPointerExit) == n && !send(n, kPointerExit, e)) return;
  }
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    Node* n = *it;
    if (std::find(left.begin(), left.end(), n) != left.end()) continue;
    if (findHandler(n, kPointerEnter) == n && !send(n, kPointerEnter, e)) return;
  }
}

void press(int id, PointerState& ps, Vec2 p) {
  ps = PointerState{};
  ps.down = true;
  ps.position = ps.pressPosition = p;
  Node* hit = hitNode(p);
  updateHover(id, ps, hit);
  Node* downNode = findHandler(hit, kPointerDown);
  ps.press = downNode ? downNode : findHandler(hit, kPointerClick);
  ps.drag = findHandler(hit, kPointerDrag);
  ps.eligibleForClick = true;
  guard(ps.press);
  guard(ps.drag);
  send(downNode, kPointerDown, eventData(id, ps));
}

void flushMove(int id, PointerState& ps) {
  if (!ps.pendingMove || !ps.down) return;
  ps.pendingMove = false;
  ps.delta = ps.movePosition - ps.position;
  ps.position = ps.movePosition;
  updateHover(id, ps, hitNode(ps.position));
  if (ps.drag && !ps.dragging && glm::length(ps.position - ps.pressPosition) >= st().dragThreshold) {
    ps.dragging = true;
    Node* drag = ps.drag;
    if (!send(drag, kPointerBeginDrag, eventData(id, ps))) return;
    if (ps.press && ps.press != ps.drag) {
      // The drag takes the touch over: the pressed element is released without a click.
      Node* pressed = ps.press;
      ps.press = nullptr;
      ps.eligibleForClick = false;
      if (!send(pressed, kPointerUp, eventData(id, ps))) return;
    }
  }
  if (ps.dragging && ps.drag && (ps.delta.x != 0.f || ps.delta.y != 0.f)) send(ps.drag, kPointerDrag, eventData(id, ps));
}

void release(int id, PointerState& ps, Vec2 p, bool cancelled) {
  if (!ps.down) return;
  if (p.x >= 0.f) {
    ps.delta = p - ps.position;
    ps.position = p;
  }
  Node* hit = hitNode(ps.position);
  Node* pressed = ps.press;
  Node* drag = ps.dragging ? ps.drag : nullptr;
  const bool click = !cancelled && pressed && ps.eligibleForClick && findHandler(hit, kPointerClick) == pressed;
  const PointerEventData e = eventData(id, ps);
  bool alive = send(pressed, kPointerUp, e);
  if (click && alive && ps.press == pressed) alive = send(pressed, kPointerClick, e);
  if (drag && ps.drag == drag) send(drag, kPointerEndDrag, e);
  // A touch that goes up leaves what it was over.
  updateHover(id, ps, nullptr);
  ps = PointerState{};
}

}  // namespace

void UiSystem::install(Engine& engine) {
  registerComponentTypes();
  st();  // its lists get their room now, before the first frame
  Engine* e = &engine;
  engine.addHook(Phase::Input, [] {
    const auto& events = Input::pointerEvents();
    if (!events.empty()) UiSystem::dispatch(events);
    UiSystem::hover(Input::hoverPosition());
  });
  engine.addHook(Phase::Render, [e] {
    setScreenSize(Vec2(static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())));
    layout();
    if (!e->headless() && e->window()) drawGl();
  });
}

Vec2 UiSystem::screenSize() {
  if (!st().screenSet) {
    if (Engine* e = Engine::instance()) return Vec2(static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight()));
  }
  return st().screen;
}

void UiSystem::setScreenSize(Vec2 size) {
  st().screen = size;
  st().screenSet = true;
}

void UiSystem::registerCanvas(Canvas* c) {
  st().treeStamp = 0;
  auto& v = st().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UiSystem::unregisterCanvas(Canvas* c) {
  st().treeStamp = 0;
  auto& v = st().canvases;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void UiSystem::layout() {
  State& s = st();
  const Vec2 screen = screenSize();
  // Same tree, same canvases, same canvas settings: replay the last walk.
  if (s.treeStamp == Node::treeStamp() && s.settingsStamp == Canvas::settingsStamp() && s.canvasCount == s.canvases.size()) {
    replay(screen != s.walkedScreen);
    s.walkedScreen = screen;
    return;
  }
  s.items.clear();
  s.itemGroups.clear();
  s.itemEntries.clear();
  s.groups.clear();
  s.entries.clear();
  s.roots.clear();
  s.walkSequence = 0;
  // Root canvases in the order they came alive; nested ones are reached by the walk.
  for (size_t i = 0; i < s.canvases.size(); ++i) {
    Canvas* c = s.canvases[i];
    if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
    WalkState ws;
    s.groups.push_back({c->sortingLayerIndex(), c->sortingOrder(), s.walkSequence++});
    ws.group = static_cast<int>(s.groups.size()) - 1;
    RootInfo root;
    root.canvas = c;
    placeRoot(root);
    s.roots.push_back(root);
    ws.root = static_cast<int>(s.roots.size()) - 1;
    ws.scale = root.scale;
    ws.rootInverse = &s.roots.back().inverse;
    ws.canvasToScreen = root.toScreen;
    walk(c->node(), ws);
  }
  // Stable order: by group (layer, order, walk), then walk order inside a group.
  s.order.resize(s.items.size());
  for (size_t i = 0; i < s.order.size(); ++i) s.order[i] = static_cast<int>(i);
  // std::sort with the walk index as the last key: stable, without stable_sort's buffer.
  std::sort(s.order.begin(), s.order.end(), [&s](int a, int b) {
    const Group& ga = s.groups[s.itemGroups[a]];
    const Group& gb = s.groups[s.itemGroups[b]];
    if (ga.layer != gb.layer) return ga.layer < gb.layer;
    if (ga.order != gb.order) return ga.order < gb.order;
    if (ga.sequence != gb.sequence) return ga.sequence < gb.sequence;
    return a < b;
  });
  s.sorted.clear();
  for (int i : s.order) {
    s.entries[static_cast<size_t>(s.itemEntries[static_cast<size_t>(i)])].slot = static_cast<int>(s.sorted.size());
    s.sorted.push_back(s.items[i]);
  }
  // The walk itself may have moved nodes or changed the tree (a layout callback); what it
  // recorded stands for this stamp only if nothing moved underneath.
  s.treeStamp = Node::treeStamp();
  s.settingsStamp = Canvas::settingsStamp();
  s.canvasCount = s.canvases.size();
  s.walkedScreen = screen;
}

const std::vector<UiDrawItem>& UiSystem::drawList() { return st().sorted; }

void UiSystem::raycastAll(Vec2 screen, std::vector<Graphic*>& out) {
  out.clear();
  const auto& list = st().sorted;
  for (size_t i = list.size(); i-- > 0;) {
    const UiDrawItem& item = list[i];
    if (!item.hittable || !item.graphic->raycastTarget()) continue;
    Affine2 inv;
    if (!item.toScreen.inverse(inv)) continue;
    if (item.rect.contains(inv.apply(screen))) out.push_back(item.graphic);
  }
}

Graphic* UiSystem::raycast(Vec2 screen) {
  const auto& list = st().sorted;
  for (size_t i = list.size(); i-- > 0;) {
    const UiDrawItem& item = list[i];
    if (!item.hittable || !item.graphic->raycastTarget()) continue;
    Affine2 inv;
    if (!item.toScreen.inverse(inv)) continue;
    if (item.rect.contains(inv.apply(screen))) return item.graphic;
  }
  return nullptr;
}

void UiSystem::dispatch(const std::vector<InputEvent>& events) {
  layout();
  for (const InputEvent& e : events) {
    PointerState* ps = pointer(e.pointer);
    switch (e.type) {
      case InputEvent::Type::Press:
        flushMove(e.pointer, *ps);
        press(e.pointer, *pointer(e.pointer), e.position);
        break;
      case InputEvent::Type::Move:
        if (!ps->down) break;
        ps->pendingMove = true;
        ps->movePosition = e.position;
        break;
      case InputEvent::Type::Release:
      case InputEvent::Type::Cancel:
        flushMove(e.pointer, *ps);
        release(e.pointer, *pointer(e.pointer), e.position, e.type == InputEvent::Type::Cancel);
        break;
      default: break;
    }
  }
  // Movement is delivered once per frame per touch, at its last position.
  for (size_t i = 0; i < st().pointers.size(); ++i) flushMove(st().pointers[i].first, st().pointers[i].second);
}

void UiSystem::hover(const std::optional<Vec2>& mouse) {
  PointerState* ps = nullptr;
  for (auto& [pid, p] : st().pointers)
    if (pid == 0) ps = &p;
  if (!mouse && (!ps || !ps->hover)) return;  // nothing hovered, nothing to leave
  if (!ps) ps = pointer(0);
  if (ps->down) return;  // a touch: press and release track what it is over
  layout();
  if (mouse) ps->position = *mouse;
  // Every frame, not only when it moves: a screen may open or close under a resting mouse.
  updateHover(0, *ps, mouse ? hitNode(*mouse) : nullptr);
}

void UiSystem::setDragThreshold(float pixels) { st().dragThreshold = pixels; }

void UiSystem::prepareTouch(Node& root) {
  if (auto* g = root.getComponent<Graphic>(); g && g->raycastTarget()) guard(&root);
  for (const auto& child : root.children()) prepareTouch(*child);
}

void UiSystem::forgetNode(const Node* node) {
  if (node == g_sending) g_nodeGone = true;
  for (auto& [id, ps] : st().pointers) {
    if (ps.hover == node) ps.hover = nullptr;
    if (ps.press == node) ps.press = nullptr;
    if (ps.drag == node) ps.drag = nullptr;
  }
}

void UiSystem::drawGl() {
  State& s = st();
  if (s.rendererFailed) return;
  if (!s.renderer) {
    s.renderer = std::make_unique<UiRenderer>();
    if (!s.renderer->init()) {
      Log::error("UI", "cannot set up UI drawing; the UI is not drawn");
      s.renderer.reset();
      s.rendererFailed = true;
      return;
    }
  }
  s.renderer->draw(s.sorted, screenSize());
}

void UiSystem::shutdownGl() {
  State& s = st();
  if (s.renderer) s.renderer->shutdown();
  s.renderer.reset();
  s.rendererFailed = false;
}

void UiSystem::reset() {
  State& s = st();
  s.canvases.clear();
  s.entries.clear();
  s.roots.clear();
  s.itemEntries.clear();
  s.treeStamp = 0;
  s.items.clear();
  s.itemGroups.clear();
  s.groups.clear();
  s.sorted.clear();
  s.pointers.clear();
  s.screenSet = false;
  s.screen = Vec2(1280.f, 720.f);
  s.dragThreshold = 10.f;
  // GL objects belong to a context that may be gone: drop them without GL calls.
  if (s.renderer) s.renderer->abandon();
  s.renderer.reset();
  s.rendererFailed = false;
}

}  // namespace engine
