#include "game/flow/BattlePreparation.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/app/Random.h"
#include "engine/persist/AtomicFile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterMsg.h"
#include "game/data/DtGuns.h"
#include "game/data/DtStageItem.h"
#include "game/data/StageSo.h"
#include "game/data/WeaponModel.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/flow/GameFsm.h"
#include "game/ui/UiLayerBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiShootHeadMsg.h"
#include "game/weapons/EWeaponType.h"
#include "game/weapons/WeaponSounds.h"

namespace {
// How many of each a battle keeps alive at once at most. An assault rifle empties its twelve
// rounds in a little over a second: each round leaves a muzzle flash, a round in flight, an
// impact, a casing and a shot sound alive for up to a second or two. The figures are the
// largest seen over every stage played by the bot, with some room.
constexpr int kShots = 12;    // rounds, muzzle flashes and shot sounds of a magazine
constexpr int kImpacts = 12;  // impact effects of one surface kind
constexpr int kRocketsAlive = 2;
constexpr int kBlasts = 4;  // blasts and blast sounds alive together
// A rocket's blast smoulders for 10 s and its scorch stays on the ground for 14 s, and the
// launcher fires again about every 2.6 s at the quickest: four blasts and six scorches at once,
// with one spare each.
constexpr int kRocketBlasts = 5;
constexpr int kScorches = 7;
// Zombie growls, hits and deaths heard together, and the kill sounds after them: a rocket or a
// barrel kills a handful at once.
constexpr int kCries = 6;
constexpr int kDebris = 32;  // debris thuds of a chain of blasts (every fragment landing)
constexpr int kDamageNumbers = 16;

void Add(std::vector<BattlePreparation::Need>& needs, std::string key, EPrefabType type, int count) {
  for (auto& n : needs)
    if (n.key == key && n.type == type) {
      n.count = std::max(n.count, count);
      return;
    }
  needs.push_back({std::move(key), type, count});
}

bool Exists(const BattlePreparation::Need& n) {
  return engine::AtomicFile::exists(engine::Template::contentDir() + "/" + std::string(PoolManagerBase::GetPrefabPath(n.key, n.type)) +
                                    ".json");
}

void AddGun(std::vector<BattlePreparation::Need>& needs, int32_t weaponId) {
  if (weaponId <= 0) return;
  const std::string id = std::to_string(weaponId);
  const auto type = static_cast<EWeaponType>(weaponId / 100);
  Add(needs, "pkGun" + id, EPrefabType::Item, 1);
  Add(needs, type == EWeaponType::AssaultRifle ? "pksAr_take_out" : "pksWeapon_take_out_weapon", EPrefabType::Sound, 1);
  // The sight's reticle screen (guns without a reticle of their own have none).
  const int32_t sight = std::max<int32_t>(0, WeaponModel::GetLevelAttribute(weaponId, EWeaponAttr::Sight));
  Add(needs, "pkUi_Aim" + id + "_" + std::to_string(sight), EPrefabType::Ui, 1);
  // Through WeaponSoundKey, whose texts are then made here rather than at the first shot.
  Add(needs, std::string(WeaponSoundKey(weaponId, "shoot")), EPrefabType::Sound, type == EWeaponType::AssaultRifle ? kShots : 2);
  // Each gun has the reload sounds of its own reload (a bolt's open, insert and close, a
  // magazine's single sound); the ones it lacks are skipped by Prepare.
  for (const char* reload : {"reload", "reload_open", "reload_insert", "reload_close"})
    Add(needs, std::string(WeaponSoundKey(weaponId, reload)), EPrefabType::Sound, 1);
  Add(needs, "pksWeapon_aimIn", EPrefabType::Sound, 6);
  if (type == EWeaponType::Rocket) {
    Add(needs, "pkObj_RocketProjectile", EPrefabType::Item, kRocketsAlive);
    Add(needs, "pkFX_Explosion_Large_Dark_01", EPrefabType::Fx, kRocketBlasts);
    Add(needs, "pkFx_RocketScorch", EPrefabType::Fx, kScorches);
    Add(needs, "pks_Explosion", EPrefabType::Sound, kBlasts);
    Add(needs, "pks_ExplosionDebris", EPrefabType::Sound, kDebris);
    // The launcher's spent-round clink after a shot, like every gun's.
    Add(needs, "pksWeapon_casing-sound", EPrefabType::Sound, 2);
    return;
  }
  const bool rifle = type == EWeaponType::AssaultRifle;
  const int shots = rifle ? kShots : 4;
  const int impacts = rifle ? kImpacts : 4;
  Add(needs, "pkBullet_Prefab", EPrefabType::Item, shots);
  // A round's trail outlasts the magazine too: a burst right after the reload made a thirteenth
  // (mission 36).
  Add(needs, "pkFx_Gunshot_Sniper_Line", EPrefabType::Fx, rifle ? 2 * shots : shots);
  Add(needs, "pksWeapon_casing-sound", EPrefabType::Sound, shots);
  // An impact and its sound last longer than a magazine takes to empty, and the next burst
  // comes as soon as the rifle is reloaded: two bursts into one wall keep more than a
  // magazine's worth alive (a concrete wall took a thirteenth in mission 24), and two into a
  // crowd more than a magazine's worth of blood and its splashes (three past twelve in mission 41).
  for (const char* fx : {"pkFxImpactConcrete", "pkFxImpactDirt", "pkFxImpactMetal", "pkFX_HitNormal"})
    Add(needs, fx, EPrefabType::Fx, rifle ? 2 * impacts : impacts);
  Add(needs, "pksWeapon_impact", EPrefabType::Sound, rifle ? 2 * impacts : impacts);
  Add(needs, "pkFX_Explosion_Body_Bloody_Head", EPrefabType::Fx, 2 * impacts);
  Add(needs, "pkFxImpactBlood", EPrefabType::Fx, 2 * impacts);
  Add(needs, "pksBlood", EPrefabType::Sound, rifle ? 2 * impacts : impacts);
}
}  // namespace

std::vector<BattlePreparation::Need> BattlePreparation::Needs(int32_t weaponId, int32_t giftWeaponId, int barrels) {
  std::vector<Need> needs;
  AddGun(needs, weaponId);
  AddGun(needs, giftWeaponId);
  if (barrels > 0) {
    Add(needs, "pkFx_BarrelExplosion", EPrefabType::Fx, std::min(barrels, kBlasts));
    Add(needs, "pkObj_ExplosiveBarrelFragment", EPrefabType::Item, std::min(barrels, kBlasts));
    Add(needs, "pks_Explosion", EPrefabType::Sound, std::min(barrels, kBlasts));
    Add(needs, "pks_ExplosionDebris", EPrefabType::Sound, kDebris);
  }
  Add(needs, "pkUiDamage", EPrefabType::Ui, kDamageNumbers);
  Add(needs, "pkUiShootHeadDeathAni2", EPrefabType::Ui, 2);
  Add(needs, "pkFX_Explosion_Body_Bloody_Head", EPrefabType::Fx, 4);
  Add(needs, "pksZombieGrowl", EPrefabType::Sound, kCries + 1);
  Add(needs, "pksZombieHit", EPrefabType::Sound, kCries);
  Add(needs, "pksZombieDeath", EPrefabType::Sound, kCries);
  Add(needs, "pksKill1", EPrefabType::Sound, kCries);
  Add(needs, "pksKill2", EPrefabType::Sound, kCries);
  Add(needs, "pksCameraDial", EPrefabType::Sound, 3);
  Add(needs, "pks_RADIO_MALE_Oh_Yeah", EPrefabType::Sound, 1);
  Add(needs, "pks_RADIO_MALE_Oh_No", EPrefabType::Sound, 1);
  Add(needs, "pks_playerUnderAttack", EPrefabType::Sound, 2);
  Add(needs, "pkUiPlayerBlood", EPrefabType::Ui, 2);
  Add(needs, "pks_playerDeath", EPrefabType::Sound, 1);
  return needs;
}

namespace {
void Room(engine::Node* node, size_t more) {
  if (node) node->reserveChildren(node->children().size() + more);
}

// Objects taken out of a pool move from its parking node to where they are shown (the
// front-end's root, the stage, a UI layer) and back: each of those keeps room for every
// parked object of its kinds, so no move in the battle grows a child list.
void ReserveRoomForPooledObjects() {
  constexpr size_t kSpare = 16;  // made in play beyond what was prepared
  for (int t = 0; t <= static_cast<int>(EPrefabType::ItemAnimation); ++t) {
    engine::Node* parking = PoolManagerBase::ExistingParkingNode(static_cast<EPrefabType>(t));
    if (!parking) continue;
    const size_t parked = parking->children().size();
    Room(parking, kSpare);
    Room(parking->parent(), parked + kSpare);
  }
  if (engine::Node* items = PoolManagerBase::ExistingParkingNode(EPrefabType::Item)) Room(GameFsm::SceneTf(), items->children().size() + kSpare);
  if (engine::Node* ui = PoolManagerBase::ExistingParkingNode(EPrefabType::Ui)) {
    const size_t parked = ui->children().size() + kSpare;
    // Head panels and damage numbers: every character's and every hit's, and more characters
    // may join than were placed (spawned ones come and go).
    Room(UiManager::UIHeadRoot(), 2 * parked);
    for (const EUiSortingLayer l : {EUiSortingLayer::UiLayerBasic, EUiSortingLayer::UiLayerFunction, EUiSortingLayer::UiLayerDialog,
                                    EUiSortingLayer::UiLayerTips, EUiSortingLayer::UiLayerLoading})
      if (UiLayerBase* layer = UiManager::Layer(l)) {
        Room(&layer->node(), parked);
        layer->PrepareCell(nullptr, 0);  // the record its plain cells share (a hit's red flash)
      }
  }
}
}  // namespace

namespace {
void PrepareNeeds(const std::vector<BattlePreparation::Need>& needs) {
  for (const BattlePreparation::Need& n : needs)
    if (Exists(n)) PoolManagerBase::PrepareNow(n.key, n.type, n.count);
}
}  // namespace

void BattlePreparation::PrepareAhead() {
  const std::mt19937_64 draws = engine::Random::generator();  // as in Prepare
  PrepareNeeds(Needs(MissionModel::WeaponId(), -1, 0));
  CharacterMsg::PrepareAhead();
  engine::Random::generator() = draws;
}

void BattlePreparation::Prepare() {
  const int32_t mission = MissionModel::CurMissionId();
  const DtGunData* gift = DtGuns::CheckMissionGive(mission);
  int barrels = 0;
  std::vector<std::string_view> alarms;  // the sounds the stage's alarms make when shot
  if (const auto& stage = MissionModel::CurStageSo()) {
    const auto& rows = DtStageItem::Data();
    for (const auto& item : stage->itemDatum) {
      auto it = rows.find(item.id);
      if (it == rows.end()) continue;
      const std::string_view prefab = it->second.prefab;
      if (prefab == "pkObj_ExplosiveBarrel" || prefab == "pkObj_GasTank") ++barrels;
      if (!it->second.sPrefab.empty()) alarms.push_back(it->second.sPrefab);
    }
  }
  // Making objects may draw from the game's one generator (an effect's seed, a sound's pick):
  // the battle's draws stay the same whether its pools were warm or cold.
  const std::mt19937_64 draws = engine::Random::generator();
  PrepareNeeds(Needs(MissionModel::WeaponId(), gift ? gift->id : -1, barrels));
  for (const std::string_view key : alarms) {
    const Need alarm{std::string(key), EPrefabType::Sound, 2};  // two shots in a row
    if (Exists(alarm)) PoolManagerBase::PrepareNow(alarm.key, alarm.type, alarm.count);
  }
  CharacterMsg::PrepareCharacters();
  UiShootHeadMsg::Prepare();
  // The stage's music is asked for as the battle starts. Made here but held, it still starts a
  // frame later, when the loader hands it over, as a music made then would (its pick of a clip
  // is a random draw, which stays in its frame).
  PoolManagerBase::PrepareHeld("pkBgm_Scene", EPrefabType::Bgm, 1);
  // Every label the battle may show (its screens, the prepared damage numbers and panels): most
  // were warmed at start-up; the ones made since (a pool's new object) are warmed here.
  UiManager::WarmGlyphs();
  ReserveRoomForPooledObjects();
  PoolAudioMsg::PrepareAudioData();
  engine::Random::generator() = draws;
}
