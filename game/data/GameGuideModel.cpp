/*
 * Picks at most one introduction, moves the view to its subject and records it once it is done.
 * CheckGuide fills _curGuide and calls StartGuide, which sends the camera events and passes along
 * the callback that opens the card. GuideFinish then adds the key to the saved record, so later
 * checks pass over it. The record is static and is loaded by the constructor, so the model has to
 * be created before CheckGuide can know what was already shown.
 */
#include "game/data/GameGuideModel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "game/battle/IBattleStage.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtZombie.h"
#include "game/data/EObjType.h"
#include "game/data/LdCenter.h"
#include "game/ui/UiGuide.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/WeaponsEvents.h"

GameGuideModel::PdGuideData GameGuideModel::_pdGuideData;
GameGuideModel* GameGuideModel::_instance = nullptr;

GameGuideModel::GameGuideModel() {
  _instance = this;
  _pdGuideData = LoadPrefsData<PdGuideData>().value_or(PdGuideData{});
}

GameGuideModel::~GameGuideModel() {
  // A newer model may have taken over _instance; clearing it unconditionally would lose that one.
  if (_instance == this) _instance = nullptr;
}

namespace {
bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

bool GameGuideModel::CheckGuide() {
  _curGuide.reset();
  IBattleStage& stage = IBattleStage::Current();
  const auto zombies = stage.Zombies();
  for (const auto& z : zombies) {
    // Kinds already recorded are passed over, and the first new one in the stage's order ends the
    // loop.
    if (Contains(_pdGuideData.Zombies, z.KindId)) continue;
    GuideInfo g;
    g.GuideType = EGuideType::Zombie;
    g.Title = DtLanguage::GetText("发现新丧尸");
    g.LookAtType = ELookAtType::GuideZombie;
    g.Tf = stage.LookTf(z.Who, false);
    // Get throws for an absent row, so a kind without one is still introduced, with an empty name
    // and description.
    if (DtZombie::Data().contains(z.KindId)) {
      const DtZombieData& row = DtZombie::Get(z.KindId);
      g.Name = row.name;
      g.Describe = row.des1;
    }
    g.GuideKey = z.KindId;
    g.Icon = "ObjIconZombie";
    _curGuide = g;
    break;
  }
  if (!_curGuide) {
    for (const auto& item : stage.StageItems()) {
      if (Contains(_pdGuideData.StageItem, item.Id)) continue;
      const DtStageItemData& row = DtStageItem::GetData(item.Id);
      // Checked before the cast, because EObjTypeName would quietly turn an unknown number into
      // "Other".
      if (row.objType < 0 || row.objType > static_cast<int32_t>(EObjType::Stronghold)) throw std::out_of_range("objType");
      const auto type = static_cast<EObjType>(row.objType);
      GuideInfo g;
      g.GuideType = EGuideType::StageItem;
      g.Title = type == EObjType::Alarm        ? DtLanguage::GetText("发现警报器")
                : type == EObjType::Explosive  ? DtLanguage::GetText("发现爆炸物")
                : type == EObjType::Stronghold ? DtLanguage::GetText("发现安全据点")
                                               : std::string();
      g.LookAtType = ELookAtType::GuideItem;
      g.Tf = item.Tf;
      g.Name = row.name;
      g.Describe = row.des;
      g.GuideKey = item.Id;
      g.Icon = std::string("ObjIcon") + EObjTypeName(type);
      _curGuide = g;
      break;
    }
  }
  // The lesson needs a zombie to look at, and front() may not be called on an empty list.
  if (!_curGuide && !_pdGuideData.Headshot && !zombies.empty()) {
    GuideInfo g;
    g.GuideType = EGuideType::Headshot;
    g.Title = DtLanguage::GetText("致命一击");
    g.LookAtType = ELookAtType::GuideHeadShot;
    g.Tf = stage.LookTf(zombies.front().Who, true);
    g.Name = DtLanguage::GetText("爆头伤害");
    g.Describe = DtLanguage::GetText("爆头伤害描述");
    g.GuideKey = -1;
    g.Icon = "ObjIconShootHead";
    _curGuide = g;
  }
  if (!_curGuide) return false;
  StartGuide();
  return true;
}

// Requires _curGuide to be set. The end point lies StopDistance short of the subject on the line
// from the player, raised by CameraHeightOffset. With the player at the origin, the subject at
// (10, 0, 0), a distance of 2 and an offset of 1, it is (8, 1, 0).
void GameGuideModel::StartGuide() {
  const GuideInfo& g = *_curGuide;
  const engine::Vec3 t = g.Tf ? g.Tf->position() : engine::Vec3(0.f);
  engine::Node* player = PlayerController::TfPlayer();
  const engine::Vec3 p = player ? player->position() : MissionModel::PlayerBirthPos();
  engine::Vec3 d = t - p;
  const float len = glm::length(d);
  // When player and subject coincide there is no direction, and dividing by the length would give
  // NaN.
  d = len < 0.00001f ? engine::Vec3(0.f) : d / len;
  // Without a configuration or an entry for this look-at type, both stay 0 and the view goes right
  // to the subject.
  float s = 0.f, h = 0.f;
  if (LdCenter::LdConfig) {
    const auto& infos = LdCenter::LdConfig->GameOverLookAtInfos;
    auto it = infos.find(g.LookAtType);
    if (it != infos.end()) {
      s = it->second.StopDistance;
      h = it->second.CameraHeightOffset;
    }
  }
  const engine::Vec3 end(t.x - d.x * s, t.y + h, t.z - d.z * s);
  EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(end, 1.f, [] { UiGuide::ShowUi(); }));
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(g.Tf, 5.f));
}

void GameGuideModel::GuideFinish() {
  if (_curGuide) {
    switch (_curGuide->GuideType) {
      case EGuideType::Zombie: _pdGuideData.Zombies.push_back(_curGuide->GuideKey); break;
      case EGuideType::StageItem: _pdGuideData.StageItem.push_back(_curGuide->GuideKey); break;
      case EGuideType::Headshot: _pdGuideData.Headshot = true; break;
      case EGuideType::Non: break;
      default: throw std::out_of_range("GuideType");
    }
  }
  // Clearing it means a second call records nothing, so a key is not added twice.
  _curGuide.reset();
  // The change so far is only in memory; this flag asks for it to be saved.
  if (_instance) _instance->IsAutoSave = true;
}
