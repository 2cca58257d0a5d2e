#include "game/ui/UiCharacterHeadPanel.h"

#include <cstdio>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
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
}

void UiCharacterHeadPanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _rectTransform = node().getComponent<engine::RectTransform>();
  for (auto* part : describeAni)
    if (part) part->setLocalScale(engine::Vec3(0.f));
}

void UiCharacterHeadPanel::Init(CharacterNpc& character, engine::Node* tfHead) {
  _character = &character;
  _tfHead = tfHead ? tfHead : &character.node();
  if (_describe) _describe->setAlpha(0.f);
  if (_rootCanvasGroup) _rootCanvasGroup->setAlpha(0.f);
  if (CanvasGroup && CanvasGroup != _rootCanvasGroup) CanvasGroup->setAlpha(0.f);
  SetCanvasGroupState(true);  // the panel fades in
  if (_rootCanvasGroup && _rootCanvasGroup != CanvasGroup) engine::UiTweens::fade(*_rootCanvasGroup, 1.f, ShowFadeTime).setUnscaled();
  if (txtUid) txtUid->setText(GameDebug::IsDebug() ? std::to_string(character.Uid) : std::string());
  if (_tag)
    _tag->setColor(character.CharacterCamp == ECharacterCamp::Amicable ? engine::Vec4(0.f, 1.f, 0.f, 1.f)
                                                                       : engine::Vec4(1.f, 0.f, 0.f, 1.f));
  if (txtTalk) txtTalk->setText("");
  if (txtName) txtName->setText(character.CharacterProfession());
  if (_textDistance) _textDistance->setText("");
  ++_talkGeneration;
  _isShow = true;
  if (_tag) {
    engine::Node& tag = _tag->node();
    _tagTween.kill();
    engine::Vec3 p = tag.localPosition();
    p.y = 0.f;
    tag.setLocalPosition(p);
    _tagTween = engine::Tweens::moveLocalY(tag, 16.f, 0.6f).setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutQuad);
  }
  Place();
}

void UiCharacterHeadPanel::onLateUpdate() {
  if (!IsActive || !_isShow || !_character) return;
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
  for (auto* part : describeAni)
    if (part) {
      engine::Tweens::killTarget(part);
      part->setLocalScale(engine::Vec3(0.f));
    }
  _describe->setAlpha(1.f);
  for (size_t i = 0; i < describeAni.size(); ++i) {
    engine::Node* part = describeAni[i];
    if (!part) continue;
    const float delay = 0.13f * static_cast<float>(i);
    engine::Tweens::scale(*part, engine::Vec3(1.f), 0.58f).setDelay(delay).setEase(engine::Ease::OutElastic);
    engine::Tweens::delay(delay).setOwner(&node()).onComplete([] { PoolAudioMsg::PlaySound2d("pksCameraDial"); });
  }
}

void UiCharacterHeadPanel::ShowTalk(const std::string& info, float time) {
  if (!txtTalk) return;
  txtTalk->setText(info);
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
  if (_character) _character->SetHeadPanel(nullptr);
  _character = nullptr;
  _tfHead = nullptr;
  PrefabUi::PrefabDisable();
}
