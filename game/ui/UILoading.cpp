#include "game/ui/UILoading.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/camera/GameMainCamera.h"
#include "game/ui/UiManager.h"

namespace {
engine::Tween g_fade;

// While the cover hides the screen completely the world is not drawn and frames are not
// held back to the frame rate: loads behind it go as fast as the machine allows.
void Covered(bool covered) {
  if (covered) engine::Log::debug("UI", "the loading cover hides the screen");
  if (auto* eng = engine::Engine::instance()) eng->setPaced(!covered);
  if (auto* cam = GameMainCamera::CurCamera()) cam->setEnabled(!covered);
}

void FadeTo(engine::FadeGroup* group, float alpha, float seconds) {
  g_fade.kill();
  if (!group) return;
  g_fade = engine::Tweens::floatTo(
               group, nullptr, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, alpha, seconds)
               .setUnscaled();
  if (alpha >= 1.f) g_fade.onComplete([] { Covered(true); });
}
}  // namespace

void UILoading::ShowLoading(ELoadingType type, const std::string& infoText, std::function<void()> callback) {
  if (_uiLoading) {
    // The cover already exists: it only fades back in (the new text and callback are unused).
    // Up or coming up already (a battle's clearing covers the screen, then the next scene's
    // load asks again), it stays as it is: asked twice, it never blinks.
    _fadeOutIn = 0;
    if (Covering()) return;
    if (_curCanvasGroup) {
      _curCanvasGroup->setAlpha(0.f);
      _curCanvasGroup->setReceivesInput(true);
    }
    if (_curCanvas) _curCanvas->setEnabled(true);
    FadeTo(_curCanvasGroup, 1.f, 0.2f);
    return;
  }
  if (_opening) return;  // the first cover is still loading
  _opening = true;
  _data = std::make_shared<UiLoadingData>(infoText, type, std::move(callback));
  UiManager::AddLoadingFull("pkUILoading", _data, [](PrefabObject* obj) {
    _uiLoading = dynamic_cast<UILoading*>(obj);
    _opening = false;
  });
}

bool UILoading::Covering() { return _uiLoading && _uiLoading->IsActive && _curCanvasGroup && _curCanvasGroup->blocksRaycasts(); }

bool UILoading::Hiding() { return Covering() && _curCanvasGroup->alpha() >= 1.f; }

void UILoading::HideLoading() {
  if (!_curCanvasGroup) return;
  // Hidden covers stay in place at alpha 0: they must not swallow touches.
  _curCanvasGroup->setReceivesInput(false);
  Covered(false);
  // The world's first frame after a load pays for what is drawn for the first time (meshes
  // sent to the graphics card, shader variants, the shadow map): it is drawn under the cover
  // as it stands, and the fade out starts once a frame of normal length has passed, so the
  // fade never stalls on screen.
  g_fade.kill();
  _fadeOutIn = 2;
}

void UILoading::LoadingFinish() { CloseLoading(); }

void UILoading::CloseLoading() {
  if (_uiLoading) UiManager::Remove(_uiLoading);
}

void UILoading::PrefabAwake() {
  PrefabUi::PrefabAwake();
  // The cover fades itself; it does not use the page fade.
  IsAutoCanvasGroupAni = false;
  _curCanvas = node().getComponent<engine::Canvas>();
  _curCanvasGroup = node().getComponent<engine::FadeGroup>();
}

void UILoading::PrefabEnable() {
  PrefabUi::PrefabEnable();
  if (version) version->setText(std::string("version: ") + HIGHGROUND_VERSION_TEXT);
  auto data = std::dynamic_pointer_cast<UiLoadingData>(Data.UiData);
  if (data) _data = data;
  if (!_data) return;
  if (_data->Type != ELoadingType::Login && _data->Type != ELoadingType::Ads)
    throw std::out_of_range("UILoading: loading type " + std::to_string(static_cast<int>(_data->Type)) + " is not an ELoadingType");
  if (info) info->setText(_data->Info);
  if (_curCanvasGroup) {
    _curCanvasGroup->setAlpha(1.f);
    _curCanvasGroup->setReceivesInput(true);
  }
  Covered(true);
  // The cover is up: the window may show frames now.
  if (auto* e = engine::Engine::instance()) e->holdPresentation(false);
  if (_data->Callback) _data->Callback();
}

void UILoading::PrefabUpdate() {
  if (_fadeOutIn > 0 && --_fadeOutIn == 0) FadeTo(_curCanvasGroup, 0.f, 0.8f);
  // The spinner is found once; it turns on real time, so it moves while the game is paused,
  // and only while the cover can be seen (a hidden cover moves nothing, so the frames behind
  // it stay still for everything that skips work on an unchanged scene).
  if (!_spinnerFound) {
    _spinnerFound = true;
    _spinner = node().findDeep("Spinner");
  }
  if (!_spinner || !_curCanvasGroup || _curCanvasGroup->alpha() <= 0.f) return;
  _spin = engine::wrapAngle360(_spin - engine::Time::unscaledDeltaTime() * 270.f);
  _spinner->setLocalEulerAngles(engine::Vec3(0.f, 0.f, _spin));
}

void UILoading::onDestroy() {
  if (_uiLoading == this) ResetForTests();
  PrefabUi::onDestroy();
}

void UILoading::ResetForTests() {
  g_fade.kill();
  if (auto* eng = engine::Engine::instance()) eng->setPaced(true);
  _uiLoading = nullptr;
  _curCanvas = nullptr;
  _curCanvasGroup = nullptr;
  _data.reset();
  _opening = false;
  _fadeOutIn = 0;
}
