// UiCharacterHeadPanel: the panel floating over a zombie's or refugee's head: a coloured tag
// (green for friends, red for the rest), the profession, a talk line, and a description block
// with the distance that opens while the crosshair is on the character. A cell under the
// head-panel root, placed at the head each frame after everything has moved.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/characters/ICharacterHeadPanel.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class FadeGroup;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine
class CharacterNpc;

class UiCharacterHeadPanel : public PrefabUi, public ICharacterHeadPanel {
 public:
  const char* typeName() const override { return "UiCharacterHeadPanel"; }
  static constexpr engine::Vec3 V3Up{0.f, 0.5f, 0.f};

  engine::Image* _tag = nullptr;
  engine::FadeGroup* _rootCanvasGroup = nullptr;
  engine::FadeGroup* _describe = nullptr;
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

 protected:
  void PrefabAwake() override;
  void PrefabDisable() override;
  void onLateUpdate() override;

 private:
  void Place();
  CharacterNpc* _character = nullptr;
  engine::Node* _tfHead = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  bool _isShow = false;
  uint32_t _talkGeneration = 0;
  engine::Tween _tagTween;
  engine::Tween _describeTween;
};
