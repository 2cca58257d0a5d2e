/*
 * Keeps a panel over a character's head and stops the labels of neighbouring panels from covering
 * each other. The installed hook makes a panel for a character, Init ties the two together and
 * enters the panel in the shared live list, and onLateUpdate moves it with the head. Declutter
 * then goes through that list from the most important panel to the least and fades out labels that
 * would overlap one already kept. DestroyPanel and PrefabDisable both cut the tie and take the
 * panel off the list.
 */
#include "game/ui/UiCharacterHeadPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/camera/GameMainCamera.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/GameDebug.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiDamage.h"
#include "game/ui/UiManager.h"

void UiCharacterHeadPanel::InstallCharacterHooks() {
  CharacterNpc::CreateHeadPanelHook = [](CharacterNpc& character) {
    // With no root for head panels, the character simply gets none.
    if (!UiManager::UIHeadRoot()) return;
    CharacterNpc* who = &character;
    UiManager::AddBasicCell("pkUiCharacterHeadPanel", UiManager::UIHeadRoot(), character.CurGamePrefab, [who](PrefabObject* obj) {
      auto* panel = dynamic_cast<UiCharacterHeadPanel*>(obj);
      if (!panel) return;
      if (!who->IsActive || who->IsDead) {  // gone while its panel was being made
        panel->DestroyPanel();
        return;
      }
      panel->Init(*who, who->GetLookTf(EHitBodyPartType::Head));
      who->SetHeadPanel(panel);
    });
  };
  CharacterNpc::CreateUiDamage = [](bool isCritical, int damage, const engine::Vec3& pos) {
    UiDamage::CreateUiDamage(isCritical, damage, pos);
  };
  // After every panel has followed its head this frame.
  if (auto* eng = engine::Engine::instance()) eng->addHook(engine::Phase::LateUpdate, [] { Declutter(); });
}

void UiCharacterHeadPanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _rectTransform = node().getComponent<engine::RectTransform>();
  // The parts start at zero size, so LabelBox leaves them out until SetHeadPanelDescribe grows
  // them.
  for (auto* part : describeAni)
    if (part) part->setLocalScale(engine::Vec3(0.f));
}

void UiCharacterHeadPanel::Init(CharacterNpc& character, engine::Node* tfHead) {
  _character = &character;
  // A character without a head node is followed by its own node instead.
  _tfHead = tfHead ? tfHead : &character.node();
  if (_describe) _describe->setAlpha(0.f);
  if (_rootCanvasGroup) _rootCanvasGroup->setAlpha(0.f);
  if (CanvasGroup && CanvasGroup != _rootCanvasGroup) CanvasGroup->setAlpha(0.f);
  SetCanvasGroupState(true);  // the panel fades in
  // SetCanvasGroupState already fades CanvasGroup, so the root group gets its own fade only when
  // it is a different one.
  if (_rootCanvasGroup && _rootCanvasGroup != CanvasGroup) engine::UiTweens::fade(*_rootCanvasGroup, 1.f, ShowFadeTime).setUnscaled();
  if (txtUid) txtUid->setText(GameDebug::IsDebug() ? std::to_string(character.Uid) : std::string());
  if (_tag)
    _tag->setColor(character.CharacterCamp == ECharacterCamp::Amicable ? engine::Vec4(0.f, 1.f, 0.f, 1.f)
                                                                       : engine::Vec4(1.f, 0.f, 0.f, 1.f));
  if (txtTalk) txtTalk->setText("");
  if (txtName) {
    txtName->setText(character.CharacterProfession());
  }
  if (_textDistance) _textDistance->setText("");
  // Makes talk timers left from the panel's previous character do nothing.
  ++_talkGeneration;
  _isShow = true;
  _covered = false;
  if (_labels) _labels->setAlpha(1.f);
  // Init may run again on a panel still in the list; a second entry would make its label collide
  // with itself in Declutter.
  if (std::find(_live.begin(), _live.end(), this) == _live.end()) {
    if (_live.capacity() == 0) _live.reserve(64);
    _live.push_back(this);
  }
  if (_tag) {
    engine::Node& tag = _tag->node();
    _tagTween.kill();
    // A killed bounce can leave the tag part way up, so it returns to 0 to keep the new one
    // between 0 and 16.
    engine::Vec3 p = tag.localPosition();
    p.y = 0.f;
    tag.setLocalPosition(p);
    _tagTween = engine::Tweens::moveLocalY(tag, 16.f, 0.6f).setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutQuad);
  }
  // Placed at once, so the panel needn't wait for the next late update to reach its head.
  Place();
}

void UiCharacterHeadPanel::onLateUpdate() {
  if (!IsActive || !_isShow || !_character) return;
  // The distance is rewritten on one frame in 15, about four times a second at 60 frames, and just
  // for the character under the crosshair.
  if (engine::Time::frameCount() % 15 == 0 && GameMainCamera::CurLockCharacter() == _character && _textDistance && GameMainCamera::Tf() &&
      _tfHead) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fm", glm::length(GameMainCamera::Tf()->position() - _tfHead->position()));
    _textDistance->setText(buf);
  }
  Place();
}

void UiCharacterHeadPanel::Place() {
  if (_tfHead && _rectTransform) UiManager::PlaceOverWorld(*_rectTransform, _tfHead->position() + V3Up);
}

void UiCharacterHeadPanel::SetHeadPanelDescribe(bool isShow) {
  if (!_describe) return;
  _describeTween.kill();
  if (!isShow) {
    _describeTween = engine::UiTweens::fade(*_describe, 0.f, 0.2f);
    return;
  }
  // Growth still running from an earlier show is stopped, so the parts all start again from zero.
  for (auto* part : describeAni)
    if (part) {
      engine::Tweens::killTarget(part);
      part->setLocalScale(engine::Vec3(0.f));
    }
  _describe->setAlpha(1.f);
  for (size_t i = 0; i < describeAni.size(); ++i) {
    engine::Node* part = describeAni[i];
    if (!part) continue;
    // The fourth part starts at 0.39 seconds and settles at 0.97, with its click timed to its
    // start.
    const float delay = 0.13f * static_cast<float>(i);
    engine::Tweens::scale(*part, engine::Vec3(1.f), 0.58f).setDelay(delay).setEase(engine::Ease::OutElastic);
    engine::Tweens::delay(delay).setOwner(&node()).onComplete([] { PoolAudioMsg::PlaySound2d("pksCameraDial"); });
  }
}

void UiCharacterHeadPanel::ShowTalk(const std::string& info, float time) {
  if (!txtTalk) return;
  txtTalk->setText(info);
  // The number is copied now and compared when the timer fires; Init and PrefabDisable both raise
  // it.
  const uint32_t generation = _talkGeneration;
  // A later talk does not cancel this timer; a panel reused by another character does.
  MainTaskProcessor::AppendOneAction(
      [this, generation] {
        if (_talkGeneration == generation && txtTalk) txtTalk->setText("");
      },
      time);
}

void UiCharacterHeadPanel::DestroyPanel() {
  if (CanvasGroup) CanvasGroup->setAlpha(0.f);
  _isShow = false;
  Forget();
  // The character must let go of the panel before the pointer to it is cleared. If PrefabDisable
  // repeats this cleanup, it finds no character and skips the call.
  if (_character) _character->SetHeadPanel(nullptr);
  _character = nullptr;
  _tfHead = nullptr;
  if (IsActive) UiManager::Remove(this);
}

void UiCharacterHeadPanel::PrefabDisable() {
  _tagTween.kill();
  _describeTween.kill();
  ++_talkGeneration;
  _isShow = false;
  Forget();
  if (_character) _character->SetHeadPanel(nullptr);
  _character = nullptr;
  _tfHead = nullptr;
  PrefabUi::PrefabDisable();
}

void UiCharacterHeadPanel::Forget() {
  // A panel that was never listed, or has already left, is passed over, so both closing paths may
  // call this.
  auto it = std::find(_live.begin(), _live.end(), this);
  if (it != _live.end()) _live.erase(it);
}

float UiCharacterHeadPanel::Depth() const {
  // The crosshair's character comes before every other; then the nearer first.
  if (_character && GameMainCamera::CurLockCharacter() == _character) return -1e9f;
  const engine::Node* cam = GameMainCamera::Tf();
  return cam && _tfHead ? glm::length(cam->position() - _tfHead->position()) : 0.f;
}

namespace {

// Adds a line's extent on screen: its rect, narrowed to the width of the text it shows
// (`width` > 0; lines are centred).
void Extend(engine::Node* n, float width, engine::Vec2& lo, engine::Vec2& hi, bool& any) {
  auto* r = n ? n->getComponent<engine::RectTransform>() : nullptr;
  if (!r) return;
  engine::Rect box = r->localRect();
  if (width > 0.f && width < box.size.x) {
    // A text 80 wide in a rect of 200 moves the left edge in by 60, which keeps the box centred on
    // the line.
    box.min.x += (box.size.x - width) * 0.5f;
    box.size.x = width;
  }
  const engine::Affine2 m = r->localToScreen();
  for (const engine::Vec2 corner : {box.min, box.max()}) {
    const engine::Vec2 p = m.apply(corner);
    // Taking the minimum and maximum of both corners keeps lo below hi even if the transform flips
    // an axis.
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  any = true;
}

// The width of what a line shows, from the layout it draws with (redone only when its text
// changes, so measuring allocates nothing in a steady battle).
float TextWidth(engine::Text& text) {
  const engine::Canvas* canvas = text.rect().rootCanvas();
  return text.layoutNow(canvas ? canvas->scaleFactor() : 1.f).textSize().x;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Lines that only touch stay readable: a couple of pixels of slack.
  constexpr float kSlack = 2.f;
  // Boxes must overlap by more than 2 on both axes. One ending at 100 is clear of one starting at
  // 99, as 101 is not below 100, but collides with one starting at 97.
  return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y && b.min.y + kSlack < a.max().y;
}

}  // namespace

bool UiCharacterHeadPanel::LabelBox(engine::Rect& out) const {
  if (node().localScale().x <= 0.f) return false;  // behind the camera
  // The bounds start inside out, so the first corner added sets both of them.
  engine::Vec2 lo(1e30f), hi(-1e30f);
  bool any = false;
  if (txtName && !txtName->text().empty()) Extend(&txtName->node(), TextWidth(*txtName), lo, hi, any);
  if (txtTalk && !txtTalk->text().empty()) Extend(&txtTalk->node(), TextWidth(*txtTalk), lo, hi, any);
  if (_describe && _describe->alpha() > 0.01f)
    for (engine::Node* part : describeAni)
      if (part && part->localScale().x > 0.01f) Extend(part, 0.f, lo, hi, any);
  if (!any) return false;
  out.min = lo;
  out.size = hi - lo;
  return true;
}

void UiCharacterHeadPanel::Declutter() {
  // Scratch lists, kept between frames so a steady battle allocates nothing here.
  static std::vector<std::pair<float, UiCharacterHeadPanel*>> order;
  static std::vector<engine::Rect> kept;
  if (order.capacity() == 0) {
    order.reserve(64);
    kept.reserve(64);
  }
  // A panel already readable keeps its place against one about as near (no flicker between
  // two characters walking side by side).
  constexpr float kKeep = 1.f;
  order.clear();
  // Readable panels sort one unit nearer than they are. One at 10.5 gets 9.5 and stays ahead of a
  // covered one at 10, but a covered one at 9 takes its place.
  for (UiCharacterHeadPanel* p : _live)
    if (p->IsActive && p->_isShow) order.emplace_back(p->Depth() - (p->_covered ? 0.f : kKeep), p);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  kept.clear();
  // The share of a full fade that belongs to this frame, so a fade lasts LabelFadeTime at any
  // frame rate, and also while game time is stopped.
  const float step = engine::Time::unscaledDeltaTime() / LabelFadeTime;
  for (auto& [depth, p] : order) {
    engine::Rect box;
    bool covered = false;
    if (p->LabelBox(box)) {
      // Only labels that stay readable enter the kept list, so a covered one can't push out others
      // behind it. A panel with nothing to show counts as uncovered and fades back in.
      covered = std::any_of(kept.begin(), kept.end(), [&](const engine::Rect& k) { return Overlap(k, box); });
      if (!covered) kept.push_back(box);
    }
    // Remembered for the next frame's sort, where it decides who gets the head start.
    p->_covered = covered;
    if (p->_labels) {
      const float a = p->_labels->alpha();
      p->_labels->setAlpha(covered ? std::max(0.f, a - step) : std::min(1.f, a + step));
    }
  }
  // Emptied so that no panel pointer outlives this call; the memory is kept.
  order.clear();
}
