// UiGetWeapon: the new-gun announcement at the start of the mission that gives a gun: its
// picture, kind and name pop in, with the MREC advert at the top right; OK closes it and the
// battle entry goes on.
#pragma once
#include <functional>
#include <vector>

#include "engine/app/StaticReset.h"
#include "game/ui/PrefabUi.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
struct DtGunData;

class UiGetWeapon : public PrefabUi {
 public:
  const char* typeName() const override { return "UiGetWeapon"; }
  static constexpr float AniTime = 1.0f;

  engine::Text* gunName = nullptr;
  engine::Text* tTitle = nullptr;  // the gun's own name
  engine::Image* icon1 = nullptr;
  engine::Image* icon2 = nullptr;
  engine::Button* btOk = nullptr;
  engine::Node* aniRoot = nullptr;

  static void OpenUi(std::function<void()> call, const DtGunData* gunData);
  void BtOk();
  static const DtGunData* GunData() { return _gunData; }
  static void ResetForTests();
  HG_STATIC_RESET(UiGetWeapon, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabShow() override;
  void PrefabHide() override;

 private:
  std::vector<engine::Node*> _tfChild;
  static inline std::function<void()> _call;
  static inline const DtGunData* _gunData = nullptr;
  bool _closing = false;
};
