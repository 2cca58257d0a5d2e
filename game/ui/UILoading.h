// UILoading: the full-screen loading cover shown while scenes and stages load. Showing it runs
// the caller's callback once the cover is up; hiding fades it out and leaves it in place,
// ready to fade back in for the next load (it takes no touches while hidden). The world's
// first frame after a load is drawn under the whole cover, before the fade out starts.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/StaticReset.h"
#include "game/pool/IUiDataBase.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

enum class ELoadingType : int32_t { Login = 0, Ads = 1 };

struct UiLoadingData : IUiDataBase {
  UiLoadingData(std::string info, ELoadingType type, std::function<void()> callback)
      : Info(std::move(info)), Type(type), Callback(std::move(callback)) {}
  std::string Info;
  ELoadingType Type;
  std::function<void()> Callback;
};

class UILoading : public PrefabUi {
 public:
  const char* typeName() const override { return "UILoading"; }

  engine::Text* version = nullptr;  // "version: 1.3.0" (authored)
  engine::Text* info = nullptr;     // the line under the bar (authored, optional)

  static void ShowLoading(ELoadingType type, const std::string& info, std::function<void()> callback);
  static void HideLoading();
  static void LoadingFinish();
  static void CloseLoading();
  static UILoading* Current() { return _uiLoading; }
  // True while the cover is up (shown or fading in); a hidden cover stays in place at alpha 0.
  static bool Covering();
  // True once the cover hides the whole screen (faded all the way in): nothing done now is seen.
  static bool Hiding();
  static void ResetForTests();
  HG_STATIC_RESET(UILoading, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabUpdate() override;
  void onDestroy() override;

 private:
  static inline engine::Canvas* _curCanvas = nullptr;
  static inline engine::FadeGroup* _curCanvasGroup = nullptr;
  static inline UILoading* _uiLoading = nullptr;
  static inline std::shared_ptr<UiLoadingData> _data;
  static inline bool _opening = false;
  // Frames until the fade out starts (HideLoading holds the cover over the world's first frame).
  static inline int _fadeOutIn = 0;
  float _spin = 0.f;
  engine::Node* _spinner = nullptr;
  bool _spinnerFound = false;
};
