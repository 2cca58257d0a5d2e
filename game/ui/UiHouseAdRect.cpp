/*
 * Keeps at most one house rectangle for the banner and one for the MREC, in line with the last
 * request. Set records the wish in the format's slot, then moves, closes or opens the rectangle.
 * Opening may take a while, so PrefabEnable reads the slot again and follows the newest wish. A
 * separate count of covering pages controls only visibility, not the slots.
 */
#include "game/ui/UiHouseAdRect.h"

#include <algorithm>
#include <array>

#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/pool/GamePrefabObject.h"
#include "game/ui/UiManager.h"

namespace {
// One per format: the rectangle asked for (maybe still on its way), whether it is wanted, where.
struct Slot {
  // Set as soon as the page is requested, so a non-null value does not mean that it is open yet.
  GamePrefabObject* obj = nullptr;
  bool want = false;
  engine::AdViewPosition position = engine::AdViewPosition::TopCenter;
};
std::array<Slot, 2> _slots{};

// Formats other than these two have no slot, and callers treat null as nothing to do.
Slot* SlotOf(engine::AdFormat format) {
  if (format == engine::AdFormat::Banner) return &_slots[0];
  if (format == engine::AdFormat::MRec) return &_slots[1];
  return nullptr;
}

engine::Vec2 AnchorOf(engine::AdViewPosition p) {
  using P = engine::AdViewPosition;
  switch (p) {
    case P::TopLeft: return {0.f, 1.f};
    case P::TopCenter: return {0.5f, 1.f};
    case P::TopRight: return {1.f, 1.f};
    case P::Centered: return {0.5f, 0.5f};
    case P::CenterLeft: return {0.f, 0.5f};
    case P::CenterRight: return {1.f, 0.5f};
    case P::BottomLeft: return {0.f, 0.f};
    case P::BottomCenter: return {0.5f, 0.f};
    case P::BottomRight: return {1.f, 0.f};
  }
  return {0.5f, 1.f};
}
}  // namespace

UiHouseAdRect* UiHouseAdRect::Shown(engine::AdFormat format) {
  Slot* s = SlotOf(format);
  // A requested object may have no page attached yet, or an inactive one; both count as not shown.
  if (!s || !s->obj || !s->obj->PrefabBase || !s->obj->PrefabBase->IsActive) return nullptr;
  return dynamic_cast<UiHouseAdRect*>(s->obj->PrefabBase);
}

void UiHouseAdRect::Set(engine::AdFormat format, engine::AdViewPosition position, bool visible) {
  Slot* s = SlotOf(format);
  if (!s) return;
  if (!UiManager::Layer(EUiSortingLayer::UiLayerTips)) {
    _slots = {};  // the UI has gone (quitting): nothing to show or hide
    return;
  }
  // Stored even while a request is on its way: show, hide, show in that time still ends with one
  // rectangle, at the last position.
  s->want = visible;
  s->position = position;
  if (UiHouseAdRect* open = Shown(format)) {
    if (visible) {
      Place(*open, format, position);
    } else {
      // The slot is freed before the removal, so a later show can request a new rectangle.
      s->obj = nullptr;
      UiManager::Remove(open);
    }
    return;
  }
  // Not open: open it (it places itself when ready), unless a request is on its way.
  if (visible && !s->obj) s->obj = UiManager::AddTipsCell("pkUiHouseAdRect", nullptr, std::make_shared<UdHouseAdRect>(format));
}

void UiHouseAdRect::Cover(bool covered) {
  // A count, not a flag, lets covers nest: with two open, closing one leaves 1 and the rectangles
  // stay hidden. An extra uncover stops at 0.
  _covers = covered ? _covers + 1 : std::max(0, _covers - 1);
  for (engine::AdFormat format : {engine::AdFormat::Banner, engine::AdFormat::MRec})
    if (UiHouseAdRect* open = Shown(format)) open->SetCanvasGroupState(!Covered());
}

void UiHouseAdRect::PrefabShow() {
  // The base show is skipped while covered, and Cover brings the rectangle back when the count
  // reaches 0.
  if (!Covered()) {
    PrefabUi::PrefabShow();
    return;
  }
  if (CanvasGroup) {  // opened under a covering page: stays out of sight until it closes
    CanvasGroup->setAlpha(0.f);
    CanvasGroup->setReceivesInput(false);
  }
}

void UiHouseAdRect::PrefabEnable() {
  PrefabUi::PrefabEnable();
  const auto* data = UiDataAs<UdHouseAdRect>();
  _format = data ? data->Format : engine::AdFormat::Banner;
  Slot* s = SlotOf(_format);
  if (!s || !s->want) {
    // Hidden again while it was on its way.
    if (s) s->obj = nullptr;
    UiManager::Remove(this);
    return;
  }
  // Uses the slot's position, which may have changed since the request was made.
  Place(*this, _format, s->position);
}

void UiHouseAdRect::Place(UiHouseAdRect& rect, engine::AdFormat format, engine::AdViewPosition position) {
  const bool banner = format == engine::AdFormat::Banner;
  if (rect.tfBanner) rect.tfBanner->setActive(banner);
  if (rect.tfMRec) rect.tfMRec->setActive(!banner);
  auto* rt = rect.node().getComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vec2 a = AnchorOf(position);
  rt->setAnchorMin(a);
  rt->setAnchorMax(a);
  // Sharing one point for anchors and pivot keeps the rectangle inside its parent's edge: at
  // TopRight, (1, 1), the MREC reaches 300 units left and 250 down from the corner.
  rt->setPivot(a);
  rt->setAnchoredPosition(engine::Vec2(0.f));
  rt->setSizeDelta(banner ? BannerSize : MRecSize);
}

void UiHouseAdRect::onDestroy() {
  // Clears the slot that still points here, so no dangling pointer is left and the format can be
  // opened again.
  for (auto& s : _slots)
    if (s.obj && s.obj->PrefabBase == this) s = Slot{};
  PrefabUi::onDestroy();
}

void UiHouseAdRect::ResetForTests() {
  _slots = {};
  _covers = 0;
}
