// UiCharacterHeadPanel: the panel floating over a zombie's or refugee's head: a coloured tag
// (green for friends, red for the rest), the profession, a talk line, and a description block
// with the distance that opens while the crosshair is on the character. A cell under the
// head-panel root, placed at the head each frame after everything has moved. Where panels
// cover one another on screen, the written lines of the farther one fade out (the crosshair's
// character always stays readable); its tag stays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/StaticReset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/ICharacterHeadPanel.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class FadeGroup;
class Image;
class Node;
class Text;
}  // namespace engine
class CharacterNpc;

class UiCharacterHeadPanel : public PrefabUi, public ICharacterHeadPanel {
 public:
  const char* typeName() const override { return "UiCharacterHeadPanel"; }
  static constexpr engine::Vec3 V3Up{0.f, 0.5f, 0.f};
  // Seconds the written lines take to fade out when covered, and back in.
  static constexpr float LabelFadeTime = 0.15f;

  engine::Image* _tag = nullptr;
  engine::FadeGroup* _rootCanvasGroup = nullptr;
  engine::FadeGroup* _describe = nullptr;
  engine::FadeGroup* _labels = nullptr;  // the name, talk and id lines
  engine::Text* txtName = nullptr;
  engine::Text* txtTalk = nullptr;
  engine::Text* txtUid = nullptr;
  engine::Text* _textDistance = nullptr;
  engine::Node* _tfDistance = nullptr;
  std::vector<engine::Node*> describeAni;

  void Init(CharacterNpc& character, engine::Node* tfHead);
  void SetHeadPanelDescribe(bool isShow);
  void DestroyPanel();
  // ICharacterHeadPanel
  void ShowTalk(const std::string& info, float time) override;
  void SetDescribe(bool show) override { SetHeadPanelDescribe(show); }
  void RemovePanel() override { DestroyPanel(); }

  // Makes characters carry panels and hits show damage numbers (once, at start-up).
  static void InstallCharacterHooks();
  bool IsShow() const { return _isShow; }
  CharacterNpc* Character() const { return _character; }
  // Whether a nearer panel covers this one's written lines now.
  bool Covered() const { return _covered; }
  // Once per frame, after every panel has been placed: fades the written lines of panels
  // that a nearer one covers on screen.
  static void Declutter();
  static void ResetForTests() { _live.clear(); }
  HG_STATIC_RESET(UiCharacterHeadPanel, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabDisable() override;
  void onLateUpdate() override;
  bool wantsLateUpdate() const override { return true; }

 private:
  void Place();
  void Forget();
  // The written lines' extent on screen (pixels), the describe block's too while it is open;
  // false when the panel is off screen.
  bool LabelBox(engine::Rect& out) const;
  float Depth() const;
  static inline std::vector<UiCharacterHeadPanel*> _live;  // panels shown now
  CharacterNpc* _character = nullptr;
  engine::Node* _tfHead = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  bool _isShow = false;
  bool _covered = false;
  uint32_t _talkGeneration = 0;
  engine::Tween _tagTween;
  engine::Tween _describeTween;
};
