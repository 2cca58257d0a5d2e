/*
 * Checks a content folder and returns a list of faults with file, line and column where they are
 * known. Run first reads the seven tables into Table objects, then checks rows, links between
 * tables, the JSON assets, the templates and the build's version. The checks share state: the row
 * checks gather display texts for the language check, and the weapon levels supply the largest
 * values that the configuration is compared with, so their order matters. Most problems are added
 * to the list and checking goes on, so one run can report many of them.
 */
#include "game/data/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/persist/AtomicFile.h"
#include "game/battle/MissionModel.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/DtGuns.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtMission.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtWeapon.h"
#include "game/data/DtZombie.h"
#include "game/data/EObjType.h"
#include "game/data/LdConfig.h"
#include "game/data/LdIap.h"
#include "game/data/LdShop.h"
#include "game/data/ModelCenter.h"
#include "game/data/PlayerPrefsData.h"
#include "game/data/ReadTable.h"
#include "game/data/SettingPrefsData.h"
#include "game/data/StageSo.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/data/WeaponRocketDt.h"

std::string ContentFault::Describe() const {
  std::string out = File;
  if (Line > 0) out += ":" + std::to_string(Line);
  if (Column > 0) out += ":" + std::to_string(Column);
  return out + ": " + Message;
}

namespace {

namespace fs = std::filesystem;

// The texts the game looks up in the language table.
const char* const kLookedUpKeys[] = {"发现新丧尸", "发现警报器", "发现爆炸物",   "发现安全据点",
                                     "致命一击",   "爆头伤害",   "爆头伤害描述", "广告未准备好."};

// The attributes each weapon type shows, and those every gun needs whatever it shows.
std::vector<EWeaponAttr> ShownAttributes(int32_t type) {
  using A = EWeaponAttr;
  // An unlisted type shows nothing. The Rocket list has no Magazine, yet CheckWeaponLevels still
  // asks for one, since it adds Damage and Magazine to whatever this returns.
  switch (static_cast<EWeaponType>(type)) {
    case EWeaponType::Sniper: return {A::Damage, A::Magazine, A::FireRate, A::ReloadSpeed, A::Stability, A::ZoomInSpeed};
    case EWeaponType::Rocket: return {A::Damage, A::FireRate, A::ReloadSpeed, A::Stability, A::ZoomInSpeed};
    case EWeaponType::AssaultRifle: return {A::Damage, A::Magazine, A::FireRate, A::ReloadSpeed, A::Stability};
    default: return {};
  }
}

// One table as read for checking: its good rows and where each key and column is.
template <typename K, typename R> struct Table {
  // Path relative to the content folder, used as the file name in faults.
  std::string File;
  // Stays false when the file could not be read. Checks that would complain about absent rows test
  // it first, so a missing table is reported once and not again for each row.
  bool Present = false;
  OrderedMap<K, R> Rows;
  // The line in the file where each key stands. A key that appears twice keeps its first line.
  std::map<K, int> LineOf;
  std::vector<std::string> Header;
  // Counts from 1, as a person counts columns; 0 for a name the header lacks, which Describe then
  // leaves out.
  int Column(const std::string& name) const {
    auto it = std::find(Header.begin(), Header.end(), name);
    return it == Header.end() ? 0 : static_cast<int>(it - Header.begin()) + 1;
  }
  int Line(const K& key) const {
    auto it = LineOf.find(key);
    return it == LineOf.end() ? 0 : it->second;
  }
};

// Holds what one run gathers. Use an object for a single Run, because Run moves the fault list out
// at the end.
class Checker {
 public:
  explicit Checker(std::string folder) : _folder(std::move(folder)) {}

  std::vector<ContentFault> Run() {
    // All tables are read before any check, because the checks look across them: levels refer to
    // guns, and stages to characters and items.
    Read(_zombie, "DtZombie");
    Read(_stageItem, "DtStageItem");
    Read(_sceneItem, "DtSceneItem");
    ReadKeyed(_language, "DtLanguage");
    Read(_mission, "DtMission");
    Read(_guns, "DtGuns");
    Read(_weapon, "DtWeapon");
    // This check and the four after it queue the texts the player sees in _displayTexts, so
    // CheckLanguage has to come later.
    CheckCharacters();
    CheckStageItems();
    CheckSceneItems();
    CheckMissions();
    CheckGuns();
    // Must stay ahead of CheckAssets: it fills _largestValue, and CheckConfig would otherwise
    // compare every maximum with 0.
    CheckWeaponLevels();
    CheckLanguage();
    CheckAssets();
    CheckTemplates();
    CheckButtons();
    CheckVersion();
    return std::move(_faults);
  }

 private:
  // Pass 0 for a line or column that is not known or does not apply.
  void Fault(const std::string& file, int line, int column, std::string message) {
    _faults.push_back(ContentFault{file, line, column, std::move(message)});
  }
  // Turns a row key and a column name into a position. An empty column name points at the whole
  // row.
  template <typename K, typename R> void RowFault(const Table<K, R>& t, const K& key, const std::string& column, std::string message) {
    Fault(t.File, t.Line(key), column.empty() ? 0 : t.Column(column), std::move(message));
  }

  std::optional<std::string> ReadText(const std::string& relative) { return engine::AtomicFile::readText(_folder + "/" + relative); }

  // Line ends, then every row and cell, then the header against the record's fields.
  template <typename K, typename R> bool Prepare(Table<K, R>& t, const std::string& name, std::string& text) {
    t.File = "Form/" + name + ".txt";
    auto read = ReadText(t.File);
    if (!read) {
      Fault(t.File, 0, 0, "the table does not exist or cannot be read");
      return false;
    }
    text = std::move(*read);
    t.Present = true;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        if (i == 0 || text[i - 1] != '\r') Fault(t.File, line, 0, "the line ends with LF alone; table lines end with CR LF");
        ++line;
      } else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
        ++line;
      }
    }
    return true;
  }
  // Works on ReadTable's shared LsData and LsLines as the check of this table left them, so it
  // must run before another table is read.
  template <typename K, typename R> void Finish(Table<K, R>& t, const std::vector<TableFault>& faults) {
    for (const auto& f : faults) Fault(t.File, f.Line, f.Column, (f.ColumnName.empty() ? "" : f.ColumnName + ": ") + f.Message);
    // Everything below needs row 0, the header.
    if (ReadTable::LsData.empty()) {
      Fault(t.File, 0, 0, "the table has no header");
      return;
    }
    for (const auto& h : ReadTable::LsData[0])
      if (!h.empty()) t.Header.push_back(h);
    // Rows in LsData and entries in LsLines go by the same index; LsLines gives the line in the
    // file.
    const int headerLine = ReadTable::LsLines[0];
    std::set<std::string> seen;
    // An unknown name that also appears twice gets both faults, since the two tests are
    // independent.
    for (size_t i = 0; i < t.Header.size(); ++i) {
      const std::string& h = t.Header[i];
      if (!R::Fields().Find(h))
        Fault(t.File, headerLine, static_cast<int>(i) + 1, "column \"" + h + "\" is not a field of the table's rows");
      if (!seen.insert(h).second) Fault(t.File, headerLine, static_cast<int>(i) + 1, "column \"" + h + "\" appears twice");
    }
    // The opposite direction: each field of the record must have a column. There is no cell to
    // point at, so the column is 0.
    for (const auto& f : R::Fields().Fields())
      if (!seen.count(f.Name)) Fault(t.File, headerLine, 0, "the header has no column \"" + f.Name + "\"");
    // Starts at 1 because row 0 is the header.
    for (size_t r = 1; r < ReadTable::LsData.size(); ++r) {
      const std::string& key = ReadTable::LsData[r][0];
      // Decided at compile time by the key type. Number keys are parsed from the first cell; text
      // keys are taken as they stand.
      if constexpr (std::is_same_v<K, int32_t>) {
        int32_t id = 0;
        if (!table::ParseInt32(key, id)) {
          // A first cell such as "#7" marks a row as commented out and is passed over quietly;
          // other cells that are not numbers are reported. Neither gets an entry in LineOf.
          if (key[0] != '#')
            Fault(t.File, ReadTable::LsLines[r], 1,
                  "the row's id \"" + key + "\" is not a number (start the row with # to comment it out)");
          continue;
        }
        // emplace does not overwrite, so faults about a repeated id point at its first row.
        t.LineOf.emplace(id, ReadTable::LsLines[r]);
      } else {
        t.LineOf.emplace(key, ReadTable::LsLines[r]);
      }
    }
  }
  // For tables keyed by number. When Prepare fails, Rows stays empty and loops over it do nothing,
  // which is why several checks need no test of Present.
  template <typename R> void Read(Table<int32_t, R>& t, const std::string& name) {
    std::string text;
    if (!Prepare(t, name, text)) return;
    auto faults = ReadTable::CheckDataTable<R>(name, text, &t.Rows);
    Finish(t, faults);
  }
  // The same steps as Read for a table keyed by text, which needs the other ReadTable function.
  template <typename R> void ReadKeyed(Table<std::string, R>& t, const std::string& name) {
    std::string text;
    if (!Prepare(t, name, text)) return;
    auto faults = ReadTable::CheckDataTableKey<R>(name, text, &t.Rows);
    Finish(t, faults);
  }

  // For texts that may be left out: an empty one is fine, but one that is given must have a
  // language row.
  void Text(const std::string& text) {
    if (!text.empty()) _displayTexts.push_back(text);
  }
  template <typename K, typename R>
  void Require(const Table<K, R>& t, const K& key, const std::string& column, const std::string& value, const char* what) {
    if (value.empty())
      RowFault(t, key, column, std::string("the ") + what + " is empty");
    else
      _displayTexts.push_back(value);
  }

  // Ids decide which rules apply: zombie kinds and refugees share one table but need different
  // fields.
  void CheckCharacters() {
    if (!_zombie.Present) return;
    // Mission number to the zombie kind that claimed it first.
    std::map<int32_t, int32_t> introducedBy;
    int zombies = 0, refugees = 0;
    for (const auto& [id, z] : _zombie.Rows) {
      // A negative id belongs to neither group, so the row is not counted and its other fields are
      // not checked.
      if (id < 0) {
        RowFault(_zombie, id, "id", "character ids are 0 and up (zombie kinds 0-99, refugees 100 and up)");
        continue;
      }
      if (DtZombie::IsZombieId(id)) {
        ++zombies;
        Require(_zombie, id, "name", z.name, "zombie's name");
        Require(_zombie, id, "profession", z.profession, "zombie's profession");
        Require(_zombie, id, "des1", z.des1, "first description");
        Require(_zombie, id, "des2", z.des2, "second description");
        Require(_zombie, id, "talk2", z.talk2, "talk line talk2");
        Require(_zombie, id, "talk3", z.talk3, "talk line talk3");
        Text(z.talk1);
        if (z.spd1 <= 0.f || z.spd2 <= 0.f) RowFault(_zombie, id, "spd1", "a zombie needs a walking and a running speed above 0");
        if (z.atn <= 0) RowFault(_zombie, id, "atn", "a zombie's attack must do damage");
        // 0 means that no mission introduces this kind. If row 3 has missionId 4 and a later row 5
        // has it too, emplace refuses the second, and the fault on row 5 names zombie 3 from the
        // map.
        if (z.missionId != 0) {
          if (z.missionId < 1 || z.missionId > MissionModel::MaxMission)
            RowFault(_zombie, id, "missionId", "missionId " + std::to_string(z.missionId) + " is not a stage (1-45)");
          else if (!introducedBy.emplace(z.missionId, id).second)
            RowFault(_zombie, id, "missionId",
                     "mission " + std::to_string(z.missionId) + " already introduces zombie " + std::to_string(introducedBy[z.missionId]));
        }
      } else {
        ++refugees;
        Require(_zombie, id, "profession", z.profession, "refugee's profession");
        Text(z.name);
        Text(z.des1);
        Text(z.des2);
        // A refugee with a missionId would claim a mission that CheckIntroductions and
        // CheckCampaign read from zombie rows alone.
        if (z.missionId != 0) RowFault(_zombie, id, "missionId", "refugees are never introduced as new zombies; missionId must be 0");
        if (z.hp <= 0) RowFault(_zombie, id, "hp", "a refugee needs hit points");
        if (z.spd1 <= 0.f) RowFault(_zombie, id, "spd1", "a refugee needs a walking speed above 0");
      }
    }
    if (zombies == 0) Fault(_zombie.File, 0, 0, "the table has no zombie kind (ids 0-99)");
    // Extra zombies from spawn points have data id -1, which means row 0 and its skin.
    if (!_zombie.Rows.contains(0)) Fault(_zombie.File, 0, 0, "the table has no row 0, the common walker that spawn points send");
    if (refugees == 0) Fault(_zombie.File, 0, 0, "the table has no refugee (ids 100 and up)");
  }

  // Texts and kind are checked for each item; sound, blast and hit points only for the kinds that
  // use them.
  void CheckStageItems() {
    for (const auto& [id, item] : _stageItem.Rows) {
      Require(_stageItem, id, "name", item.name, "item's name");
      Require(_stageItem, id, "des", item.des, "item's description");
      // The row is still checked further after this fault. A number outside the range equals
      // neither Alarm nor Explosive, so the tests for those kinds pass it by.
      if (item.objType < 0 || item.objType > static_cast<int32_t>(EObjType::Stronghold))
        RowFault(_stageItem, id, "objType", "objType " + std::to_string(item.objType) + " is not a stage item kind (0-5)");
      // rfind with position 0 looks only at the start of the string, so this asks whether the key
      // begins with "pk". An empty key fails as well, which lets CheckTemplates skip empty keys.
      if (item.prefab.rfind("pk", 0) != 0)
        RowFault(_stageItem, id, "prefab", "the template key \"" + item.prefab + "\" does not begin with \"pk\"");
      const auto kind = static_cast<EObjType>(item.objType);
      // Other kinds may leave sPrefab empty. Whether the named sound has a template is tested in
      // CheckTemplates.
      if (kind == EObjType::Alarm && item.sPrefab.rfind("pk", 0) != 0)
        RowFault(_stageItem, id, "sPrefab", "an alarm needs the key of the sound it plays");
      // Either value missing is reported under eRadius, so the fault column may not be the cell
      // that needs the change.
      if (kind == EObjType::Explosive && (item.eRadius <= 0.f || item.eAtn <= 0))
        RowFault(_stageItem, id, "eRadius", "an explosive needs a blast radius and blast damage");
      if ((kind == EObjType::Alarm || kind == EObjType::Explosive) && item.hp <= 0)
        RowFault(_stageItem, id, "hp", "an item that is shot needs hit points");
    }
  }

  // The id is also part of the template name that CheckTemplates looks for.
  void CheckSceneItems() {
    for (const auto& [id, item] : _sceneItem.Rows) {
      if (id < 1) RowFault(_sceneItem, id, "id", "scene item numbers start at 1");
      Require(_sceneItem, id, "name", item.name, "scene item's name");
    }
  }

  void CheckMissions() {
    // Without this, a missing table would add one more fault for each of the missions counted
    // below.
    if (!_mission.Present) return;
    // Row 0 is needed along with the stage numbers, so the loop starts below the first stage.
    for (int32_t id = 0; id <= MissionModel::MaxMission; ++id)
      if (!_mission.Rows.contains(id)) Fault(_mission.File, 0, 0, "mission " + std::to_string(id) + " has no row (rows 0-45 are needed)");
    // Rows beyond the needed range are allowed, but their titles must still be given and
    // translated. The description may be empty.
    for (const auto& [id, m] : _mission.Rows) {
      Require(_mission, id, "title", m.title, "mission title");
      Text(m.des);
    }
  }

  // Checks each gun by itself and how the player comes to own it. Level rows and definition files
  // are left to CheckWeaponLevels and CheckWeaponDefinitions.
  void CheckGuns() {
    if (!_guns.Present) return;
    // Mission number to the gun it gives; a mission can give one gun only.
    std::map<int32_t, int32_t> givenBy;
    bool initSniper = false;
    for (const auto& [id, gun] : _guns.Rows) {
      // Weapon ids share the asset folder with stage numbers; 101 and up keeps them apart.
      if (id < 101) RowFault(_guns, id, "id", "weapon ids are 101 and up");
      Require(_guns, id, "name", gun.name, "gun's name");
      if (gun.type < 1 || gun.type > 3)
        RowFault(_guns, id, "type", "type " + std::to_string(gun.type) + " is not a weapon the battle screen can show (1-3)");
      const auto get = static_cast<EWeaponGetType>(gun.getType);
      // An Init gun is owned from the start, so it needs no mission. At least one of these must be
      // a Sniper, which is tested after the loop.
      if (get == EWeaponGetType::Init) {
        if (gun.type == static_cast<int32_t>(EWeaponType::Sniper)) initSniper = true;
      } else if (get == EWeaponGetType::Mission) {
        if (gun.giveMissionId < 1 || gun.giveMissionId > MissionModel::MaxMission)
          RowFault(_guns, id, "giveMissionId", "a gun given by a mission needs a mission 1-45");
        else if (!givenBy.emplace(gun.giveMissionId, id).second)
          RowFault(_guns, id, "giveMissionId",
                   "mission " + std::to_string(gun.giveMissionId) + " already gives gun " + std::to_string(givenBy[gun.giveMissionId]));
      } else {
        RowFault(_guns, id, "getType", "getType " + std::to_string(gun.getType) + " never gives the gun to the player (use 1 or 2)");
      }
      // A part's texts are shown to the player, so they need language rows like names do. All
      // faults of a part point at the one L_Parts cell.
      for (const auto& part : gun.L_Parts) {
        if (!EnumKnown(static_cast<EWeaponAttr>(part.attrType)))
          RowFault(_guns, id, "L_Parts", "part attribute " + std::to_string(part.attrType) + " is not a weapon attribute");
        Require(_guns, id, "L_Parts", part.title, "part's title");
        Require(_guns, id, "L_Parts", part.des, "part's description");
      }
    }
    if (!initSniper) Fault(_guns.File, 0, 0, "no sniper rifle is owned from the start (type 1, getType 1)");
  }

  void CheckWeaponLevels() {
    if (!_weapon.Present) return;
    // Weapon and attribute together to the row that holds their levels. The loop over guns further
    // down uses it to find missing pairs.
    std::map<std::pair<int32_t, int32_t>, int32_t> rowOf;
    for (const auto& [id, row] : _weapon.Rows) {
      // Skipped when DtGuns could not be read, since every row would then seem to name an unknown
      // weapon.
      if (_guns.Present && !_guns.Rows.contains(row.weaponId))
        RowFault(_weapon, id, "weaponId", "weapon " + std::to_string(row.weaponId) + " is not in DtGuns");
      if (!EnumKnown(static_cast<EWeaponAttr>(row.attrType)))
        RowFault(_weapon, id, "attrType", "attribute " + std::to_string(row.attrType) + " is not a weapon attribute");
      // If row 7 holds weapon 101 with some attribute and a later row 9 repeats the pair, the
      // insert fails and the fault on row 9 names row 7.
      if (!rowOf.emplace(std::make_pair(row.weaponId, row.attrType), id).second)
        RowFault(_weapon, id, "attrType",
                 "weapon " + std::to_string(row.weaponId) + " already has attribute " + std::to_string(row.attrType) + " in row " +
                     std::to_string(rowOf[{row.weaponId, row.attrType}]));
      // Only reported, not skipped, so the code below must test for an empty list before it uses
      // front() or max_element.
      if (row.L_LevelInfo.empty()) RowFault(_weapon, id, "L_LevelInfo", "the attribute has no levels");
      for (const auto& level : row.L_LevelInfo)
        if (level.value < 0 || level.upV < 0 || level.consume < 0)
          RowFault(_weapon, id, "L_LevelInfo", "level values, gains and costs are never negative");
      // Looks at the first level alone.
      if (row.attrType == static_cast<int32_t>(EWeaponAttr::Magazine) && !row.L_LevelInfo.empty() && row.L_LevelInfo.front().value < 1)
        RowFault(_weapon, id, "L_LevelInfo", "a magazine holds at least one round");
      const int32_t attr = row.attrType;
      // Keeps the largest level value seen for the attribute over all weapons; a new entry starts
      // at 0. Rows with the values 10, 25, 40 and then 30 leave 40.
      _largestValue[attr] =
          std::max(_largestValue[attr],
                   row.L_LevelInfo.empty() ? 0 : std::max_element(row.L_LevelInfo.begin(), row.L_LevelInfo.end(), [](auto& a, auto& b) {
                                                   return a.value < b.value;
                                                 })->value);
    }
    // Goes from guns to levels, the reverse of the loop above: each gun must have a row for what
    // it shows, for Damage and Magazine, and for what its parts change.
    for (const auto& [gunId, gun] : _guns.Rows) {
      std::vector<EWeaponAttr> needed = ShownAttributes(gun.type);
      for (EWeaponAttr a : {EWeaponAttr::Damage, EWeaponAttr::Magazine})
        if (std::find(needed.begin(), needed.end(), a) == needed.end()) needed.push_back(a);
      for (const auto& part : gun.L_Parts) needed.push_back(static_cast<EWeaponAttr>(part.attrType));
      for (EWeaponAttr a : needed)
        if (!rowOf.count({gunId, static_cast<int32_t>(a)}))
          Fault(_weapon.File, 0, 0, "gun " + std::to_string(gunId) + " has no level row for " + EnumName(a));
    }
  }

  // Uses two kinds of lookup: fixed texts in the code are found by key, while texts from the
  // tables are matched against the English column.
  void CheckLanguage() {
    if (!_language.Present) return;
    std::set<std::string> english;
    for (const auto& [key, row] : _language.Rows) {
      if (row.en.empty()) RowFault(_language, key, "en", "the key \"" + key + "\" has no English text");
      english.insert(row.en);
    }
    // These keys stand in the code and not in a table, so kLookedUpKeys must be kept in step with
    // it.
    for (const char* key : kLookedUpKeys)
      if (!_language.Rows.contains(key))
        Fault(_language.File, 0, 0, std::string("the game looks up \"") + key + "\" but the table has no such key");
    // A text used in several rows is reported once.
    std::set<std::string> reported;
    for (const auto& text : _displayTexts)
      if (!english.count(text) && reported.insert(text).second)
        Fault(_language.File, 0, 0, "the table text \"" + text + "\" has no language row with it as its English text");
  }

  // Which class an asset file is, by where it lives.
  std::string ExpectedType(const std::string& relative) const {
    // generic_string gives forward slashes on every platform, so the comparisons below hold.
    // "GameDataSo/DataTable/101.json" splits into the parent "GameDataSo/DataTable" and the stem
    // "101", which is a number, and so gives WeaponBaseDtSo. An empty answer means that no class
    // belongs at the path.
    const fs::path p(relative);
    const std::string stem = p.stem().string();
    const std::string parent = p.parent_path().generic_string();
    // Any name is accepted here; CheckStage tests that it is a valid stage number.
    if (parent == "GameDataSo/DataTable/Stage") return StageSo::TypeName;
    if (parent == "GameDataSo/PrefsData") {
      if (stem == "PlayerDataSo") return PlayerPrefsData::TypeName;
      if (stem == "PrefsSettingData") return SettingPrefsData::TypeName;
      return "";
    }
    if (parent == "GameDataSo/DataTable") {
      if (stem == LdConfig::TypeName || stem == LdShop::TypeName || stem == LdIap::TypeName) return stem;
      int32_t id = 0;
      // The base class is only the default. A rocket launcher's file names its own class in
      // assetType.
      if (table::ParseInt32(stem, id)) return WeaponBaseDtSo::TypeName;
    }
    return "";
  }

  // The type is a default that the file may override, so callers that need a certain class must
  // still cast the result. On null the fault is already recorded.
  std::shared_ptr<LocalDataSoBase> LoadAsset(const std::string& relative, const std::string& type) {
    auto text = ReadText(relative);
    if (!text) {
      Fault(relative, 0, 0, "the asset does not exist or cannot be read");
      return nullptr;
    }
    std::string problem;
    auto asset = AssetSoMgr::ParseAsset(*text, type, problem);
    if (!asset) Fault(relative, 0, 0, problem);
    return asset;
  }

  void CheckAssets() {
    // Every asset file reads as the class its place says (or a class derived from it).
    std::map<std::string, std::shared_ptr<LocalDataSoBase>> assets;
    const fs::path root = fs::path(_folder) / "GameDataSo";
    // The error_code forms keep a missing folder from throwing. The map then stays empty and the
    // lookups below report what is absent.
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
      std::vector<std::string> files;
      for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(fs::relative(e.path(), _folder).generic_string());
      // The order in which a directory is listed is not specified; sorting keeps the fault list
      // the same from run to run.
      std::sort(files.begin(), files.end());
      for (const auto& relative : files) {
        const std::string type = ExpectedType(relative);
        // A misplaced file is a fault in itself and is not parsed.
        if (type.empty()) {
          Fault(relative, 0, 0, "no part of the game reads an asset at this path");
          continue;
        }
        // Only assets that parsed go into the map; LoadAsset has reported the others.
        if (auto asset = LoadAsset(relative, type)) assets[relative] = asset;
      }
    }
    // Tells a file that is absent from one that failed to load. Both are missing from the map, but
    // the second already has its fault, so only the first is reported here.
    auto get = [&](const std::string& relative, const char* what) -> std::shared_ptr<LocalDataSoBase> {
      auto it = assets.find(relative);
      if (it != assets.end()) return it->second;
      if (!engine::AtomicFile::exists(_folder + "/" + relative)) Fault(relative, 0, 0, std::string("the ") + what + " does not exist");
      return nullptr;
    };
    auto config = std::dynamic_pointer_cast<LdConfig>(get("GameDataSo/DataTable/LdConfig.json", "configuration"));
    auto shop = std::dynamic_pointer_cast<LdShop>(get("GameDataSo/DataTable/LdShop.json", "shop list"));
    auto iap = std::dynamic_pointer_cast<LdIap>(get("GameDataSo/DataTable/LdIap.json", "price list"));
    // A null cast can mean no asset or an asset of another class. The count test leaves just the
    // second case, because get has dealt with the first.
    if (!std::dynamic_pointer_cast<PlayerPrefsData>(get("GameDataSo/PrefsData/PlayerDataSo.json", "starting wallet")) &&
        assets.count("GameDataSo/PrefsData/PlayerDataSo.json"))
      Fault("GameDataSo/PrefsData/PlayerDataSo.json", 0, 0, "the asset is not a PlayerPrefsData");
    if (!std::dynamic_pointer_cast<SettingPrefsData>(get("GameDataSo/PrefsData/PrefsSettingData.json", "default settings")) &&
        assets.count("GameDataSo/PrefsData/PrefsSettingData.json"))
      Fault("GameDataSo/PrefsData/PrefsSettingData.json", 0, 0, "the asset is not a SettingPrefsData");
    if (config) CheckConfig(*config);
    // The price list may be null here; CheckShop allows for that.
    if (shop) CheckShop(*shop, iap.get());
    // The remaining checks take the whole map and pick their assets by path or by class.
    CheckWeaponDefinitions(assets);
    CheckStages(assets);
  }

  // Compares the configuration with the enums and with the level values gathered earlier. Faults
  // name the field, as an asset has no line numbers here.
  void CheckConfig(const LdConfig& c) {
    const std::string file = "GameDataSo/DataTable/LdConfig.json";
    for (EWeaponAttr a : {EWeaponAttr::Damage, EWeaponAttr::Magazine, EWeaponAttr::FireRate, EWeaponAttr::ReloadSpeed,
                          EWeaponAttr::Stability, EWeaponAttr::ZoomInSpeed}) {
      // A missing attribute is reported and skipped, because there is no value to compare.
      auto it = c.WeaponAttrMax.find(a);
      if (it == c.WeaponAttrMax.end()) {
        Fault(file, 0, 0, std::string("WeaponAttrMax has no ") + EnumName(a));
        continue;
      }
      // An attribute without level rows reads as 0 here. With a largest level value of 120, a
      // maximum of 100 is a fault and 120 is accepted.
      const int32_t largest = _largestValue[static_cast<int32_t>(a)];
      if (it->second < largest)
        Fault(file, 0, 0,
              std::string("WeaponAttrMax.") + EnumName(a) + " is " + std::to_string(it->second) + ", below the largest level value " +
                  std::to_string(largest));
    }
    // Walks the enum's own list of names, so a value added there must get an entry in the
    // configuration too.
    for (const auto& [f, name] : EnumText<EFunctionType>::Items)
      if (!c.FunctionOpenMission.contains(f)) Fault(file, 0, 0, std::string("FunctionOpenMission has no ") + name);
    // Task is the one target that may be left out.
    for (const auto& [t, name] : EnumText<ELookAtType>::Items)
      if (t != ELookAtType::Task && !c.GameOverLookAtInfos.contains(t))
        Fault(file, 0, 0, std::string("GameOverLookAtInfos has no ") + name);
    for (EExplosiveShake s : {EExplosiveShake::UiBattle, EExplosiveShake::MainCamera})
      if (!c.ExplosiveShakes.contains(s)) Fault(file, 0, 0, std::string("ExplosiveShakes has no ") + EnumName(s));
    // Equal values are refused as well, so there is always some span between the two.
    if (c.talkMax <= c.talkMin) Fault(file, 0, 0, "talkMax must be above talkMin");
    if (c.scaleBeginValue <= 0.f) Fault(file, 0, 0, "scaleBeginValue 0 would stop the game's clock at a head shot");
    // Equal thresholds are allowed: 3 and 3 pass, while 0 and 3 fail on the lower bound.
    if (c.refugeDes1 < 1 || c.refugeDes2 < c.refugeDes1) Fault(file, 0, 0, "the bestiary thresholds need 1 <= refugeDes1 <= refugeDes2");
    if (c.weaponUpBegin < 1 || c.weaponUpInterval < 0)
      Fault(file, 0, 0, "weaponUpBegin must be a mission and weaponUpInterval not negative");
  }

  // Both lists follow the same rules, so one lambda checks them and puts the list's name and
  // index, such as "CoinDatum[2]", in front of each message.
  void CheckShop(const LdShop& shop, const LdIap* iap) {
    const std::string file = "GameDataSo/DataTable/LdShop.json";
    auto list = [&](const std::vector<ShopItemData>& items, const char* name) {
      // The first offer has a second use as the free reward, so an empty list would leave none to
      // pay. The else also keeps front() from being called on an empty list.
      if (items.empty())
        Fault(file, 0, 0, std::string(name) + " has no offers");
      else if (items.front().BuyCount <= 0)
        Fault(file, 0, 0, std::string(name) + "[0] pays the free reward and must give something");
      for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (item.BuyCount <= 0) Fault(file, 0, 0, where + " gives nothing");
        // For Usd, BuyPrice is a key into IapPaths and not an amount. Without a price list every
        // Usd offer is reported.
        if (item.ECurrencyType == ECurrencyType::Usd && (!iap || !iap->IapPaths.contains(item.BuyPrice)))
          Fault(file, 0, 0, where + " is priced by LdIap key " + std::to_string(item.BuyPrice) + ", which LdIap does not have");
        // Here BuyPrice is the amount itself. Other currencies are not held to this.
        if ((item.ECurrencyType == ECurrencyType::Gold || item.ECurrencyType == ECurrencyType::Gem) && item.BuyPrice <= 0)
          Fault(file, 0, 0, where + " costs nothing");
      }
    };
    list(shop.CoinDatum, "CoinDatum");
    list(shop.DiamondDatum, "DiamondDatum");
  }

  // Goes by the guns table, so each gun must have a file named after its id.
  void CheckWeaponDefinitions(const std::map<std::string, std::shared_ptr<LocalDataSoBase>>& assets) {
    for (const auto& [id, gun] : _guns.Rows) {
      const std::string file = "GameDataSo/DataTable/" + std::to_string(id) + ".json";
      auto it = assets.find(file);
      // Not in the map means missing or unreadable. Only a missing file is reported, since
      // LoadAsset has recorded the other case.
      if (it == assets.end()) {
        if (!engine::AtomicFile::exists(_folder + "/" + file)) Fault(file, 0, 0, "gun " + std::to_string(id) + " has no weapon definition");
        continue;
      }
      // A WeaponRocketDt passes this cast too; the next test sorts the two apart.
      auto def = std::dynamic_pointer_cast<WeaponBaseDtSo>(it->second);
      if (!def) {
        Fault(file, 0, 0, "the asset is not a weapon definition");
        continue;
      }
      const bool rocket = gun.type == static_cast<int32_t>(EWeaponType::Rocket);
      // The two sides must agree, so this catches a rocket launcher with a plain definition as
      // well as another gun with a rocket definition.
      if (rocket != (std::dynamic_pointer_cast<WeaponRocketDt>(def) != nullptr))
        Fault(file, 0, 0,
              rocket ? "a rocket launcher's definition is a WeaponRocketDt (\"assetType\": \"WeaponRocketDt\")"
                     : "only rocket launchers have a WeaponRocketDt definition");
      if (!def->GunCameraInfo) Fault(file, 0, 0, "GunCameraInfo is missing; the gun camera has nowhere to be");
      if (def->inOpticalSightTime <= 0.f || def->outOpticalSightTime <= 0.f) Fault(file, 0, 0, "zoom times must be above 0");
      if (def->attrSightRangeBase <= 0.f) Fault(file, 0, 0, "attrSightRangeBase must be a field of view above 0");
      // Other types may leave the value at 0.
      if (gun.type == static_cast<int32_t>(EWeaponType::AssaultRifle) && def->attrFireRateBase <= 0.f)
        Fault(file, 0, 0, "an assault rifle needs attrFireRateBase, the time between shots");
    }
  }

  // Tests that the stage files exist, then each stage alone, then the stages as a sequence.
  void CheckStages(const std::map<std::string, std::shared_ptr<LocalDataSoBase>>& assets) {
    for (int32_t n = 1; n <= MissionModel::MaxMission; ++n) {
      const std::string file = "GameDataSo/DataTable/Stage/" + std::to_string(n) + ".json";
      if (!engine::AtomicFile::exists(_folder + "/" + file)) Fault(file, 0, 0, "stage " + std::to_string(n) + " does not exist");
    }
    // Keyed by number to get playing order. The asset map sorts by path as text, which puts
    // "10.json" before "2.json", and the two checks at the end need 2 before 10.
    std::map<int32_t, std::pair<std::string, std::shared_ptr<StageSo>>> stages;
    for (const auto& [file, asset] : assets) {
      // The cast picks the stages out of all the assets.
      auto stage = std::dynamic_pointer_cast<StageSo>(asset);
      if (!stage) continue;
      CheckStage(file, *stage);
      int32_t number = 0;
      if (table::ParseInt32(fs::path(file).stem().string(), number)) stages[number] = {file, stage};
    }
    CheckIntroductions(stages);
    CheckCampaign(stages);
  }

  // The run through the town: the scenes in their order, six or seven stages each, and a boss
  // kind brought in by every fifteenth mission.
  void CheckCampaign(const std::map<int32_t, std::pair<std::string, std::shared_ptr<StageSo>>>& stages) {
    // Stages read per scene; a scene that no stage uses has no entry and is not judged.
    std::map<ESceneTag, int> count;
    ESceneTag last = ESceneTag::Non;
    for (const auto& [number, entry] : stages) {
      const auto& [file, stage] = entry;
      if (stage->sceneTag == ESceneTag::Non) continue;
      // Scenes compare by their place in the enum. Because last keeps the highest scene so far, a
      // single stage that falls back is reported and the ones after it are still measured against
      // the later scene.
      if (stage->sceneTag < last)
        Fault(file, 0, 0,
              std::string("the stage goes back to scene ") + EnumName(stage->sceneTag) + " after " + EnumName(last) +
                  "; scenes are played in order");
      last = std::max(last, stage->sceneTag);
      ++count[stage->sceneTag];
    }
    // Counts are judged only when the number of stages read is complete, since a stage that failed
    // to load would make its scene look short.
    if (stages.size() == static_cast<size_t>(MissionModel::MaxMission))
      for (const auto& [tag, n] : count)
        if (n < 6 || n > 7)
          Fault("GameDataSo/DataTable/Stage", 0, 0,
                std::string("scene ") + EnumName(tag) + " has " + std::to_string(n) + " stages; each scene has 6 or 7");
    std::set<int32_t> introduced;
    for (const auto& [id, z] : _zombie.Rows)
      if (DtZombie::IsZombieId(id)) introduced.insert(z.missionId);
    // Visits 15, 30 and 45. The set may also hold 0 from kinds without a mission, which never
    // equals a boss number.
    for (int32_t boss = 15; boss <= MissionModel::MaxMission; boss += 15) {
      auto it = stages.find(boss);
      // A stage that is not in the map is passed over here, as its absence has been reported.
      if (it != stages.end() && !introduced.count(boss))
        Fault(it->second.first, 0, 0, "mission " + std::to_string(boss) + " is a boss mission but no zombie kind has it as its missionId");
    }
  }

  // The tutorial guide shows one card per battle entry, the new zombie before a new item, so a
  // stage that brought two new things would hide one of them until it came round again.
  void CheckIntroductions(const std::map<int32_t, std::pair<std::string, std::shared_ptr<StageSo>>>& stages) {
    std::map<int32_t, std::string> zombieOf;  // mission → the kind it introduces
    // If two kinds claim one mission the later row stays in the map; CheckCharacters reports the
    // clash.
    for (const auto& [id, z] : _zombie.Rows)
      if (DtZombie::IsZombieId(id) && z.missionId != 0) zombieOf[z.missionId] = z.name;
    // Shared by all stages in ascending order, so an item counts as new only in the first stage
    // that places it, and once even if that stage places it twice.
    std::set<int32_t> seenItems;
    for (const auto& [number, entry] : stages) {
      const auto& [file, stage] = entry;
      std::vector<std::string> news;
      // A stage with a new zombie kind and one item never placed before gets two entries and is
      // reported; either alone is fine.
      if (auto it = zombieOf.find(number); it != zombieOf.end()) news.push_back("zombie kind " + it->second);
      for (const auto& item : stage->itemDatum)
        if (seenItems.insert(item.id).second) {
          auto row = _stageItem.Rows.find(item.id);
          // An item without a table row is listed by its number; CheckStage reports the missing
          // row.
          news.push_back("stage item " + (row == _stageItem.Rows.end() ? std::to_string(item.id) : row->second.name));
        }
      if (news.size() > 1) {
        std::string list;
        for (const auto& n : news) list += (list.empty() ? "" : ", ") + n;
        Fault(file, 0, 0,
              "the stage introduces " + std::to_string(news.size()) + " new things (" + list + "); the guide shows one per stage");
      }
    }
  }

  // Tests one stage against the tables and the rules of its mode. Rules between stages are in
  // CheckIntroductions and CheckCampaign.
  void CheckStage(const std::string& file, const StageSo& s) {
    int32_t number = 0;
    // Returns at once, because the number is needed below to test the id and which guns are owned
    // by then.
    if (!table::ParseInt32(fs::path(file).stem().string(), number) || number < 1 || number > MissionModel::MaxMission) {
      Fault(file, 0, 0, "stage files are named 1 to 45");
      return;
    }
    if (s.id != number) Fault(file, 0, 0, "id is " + std::to_string(s.id) + " but the file is stage " + std::to_string(number));
    if (s.eGameModeType == EGameModeType::Non) Fault(file, 0, 0, "eGameModeType is not set");
    if (s.sceneTag == ESceneTag::Non) Fault(file, 0, 0, "sceneTag is not set; no scene would load");
    if (s.eWeaponType == EWeaponType::HandGun) Fault(file, 0, 0, "no weapon of type HandGun exists");
    if (s.Zombies.empty()) Fault(file, 0, 0, "the stage places no zombie");
    if (s.ZombieSpawnInfos.empty()) Fault(file, 0, 0, "the stage has no zombie spawn point; later cycles spawn extra zombies");
    // Refugees and mode must fit both ways: these two modes need some, and the others may have
    // none.
    const bool refugeeMode = s.eGameModeType == EGameModeType::RefugeeSiege || s.eGameModeType == EGameModeType::RefugeeProtect;
    if (refugeeMode && s.Refugees.empty()) Fault(file, 0, 0, "a refugee mode needs refugees");
    if (!refugeeMode && !s.Refugees.empty()) Fault(file, 0, 0, "refugees only take part in refugee modes");
    // Needs both tests: the id may lie in the refugee range without having a row, or have a row
    // that is a zombie kind.
    for (size_t i = 0; i < s.Refugees.size(); ++i)
      if (!_zombie.Rows.contains(s.Refugees[i].id) || !DtZombie::IsRefugeeId(s.Refugees[i].id))
        Fault(file, 0, 0,
              "Refugees[" + std::to_string(i) + "].id " + std::to_string(s.Refugees[i].id) + " is not a refugee row of DtZombie");
    // Set when any placed item is a Stronghold; only the siege modes ask for it.
    bool exit = false;
    for (size_t i = 0; i < s.itemDatum.size(); ++i) {
      auto it = _stageItem.Rows.find(s.itemDatum[i].id);
      if (it == _stageItem.Rows.end())
        Fault(file, 0, 0, "itemDatum[" + std::to_string(i) + "].id " + std::to_string(s.itemDatum[i].id) + " is not in DtStageItem");
      else if (it->second.objType == static_cast<int32_t>(EObjType::Stronghold))
        exit = true;
    }
    if ((s.eGameModeType == EGameModeType::ZombieSiege || s.eGameModeType == EGameModeType::RefugeeSiege) && !exit)
      Fault(file, 0, 0, "a siege needs a safe house (a Stronghold stage item)");
    for (size_t i = 0; i < s.sceneItemDatum.size(); ++i)
      if (!_sceneItem.Rows.contains(s.sceneItemDatum[i].id))
        Fault(file, 0, 0,
              "sceneItemDatum[" + std::to_string(i) + "].id " + std::to_string(s.sceneItemDatum[i].id) + " is not in DtSceneItem");
    for (size_t i = 0; i < s.ZombieSpawnInfos.size(); ++i) {
      const int32_t id = s.ZombieSpawnInfos[i].id;
      if (!_sceneItem.Rows.contains(id))
        Fault(file, 0, 0, "ZombieSpawnInfos[" + std::to_string(i) + "].id " + std::to_string(id) + " is not in DtSceneItem");
      else if (!SpawnsZombies(id))
        Fault(file, 0, 0,
              "ZombieSpawnInfos[" + std::to_string(i) + "].id " + std::to_string(id) + ": the template pkSceneItem" + std::to_string(id) +
                  " is no ZombieSpawn");
    }
    // The player must own a gun of the stage's type by then (a mission's own gift counts).
    bool owned = false;
    // A gun given by mission 8 serves stage 8 and later ones, but not stage 7. Guns from the start
    // serve every stage, and one match is enough.
    for (const auto& [id, gun] : _guns.Rows) {
      if (gun.type != static_cast<int32_t>(s.eWeaponType)) continue;
      if (gun.getType == static_cast<int32_t>(EWeaponGetType::Init) ||
          (gun.getType == static_cast<int32_t>(EWeaponGetType::Mission) && gun.giveMissionId >= 1 && gun.giveMissionId <= number))
        owned = true;
    }
    // Without the guns table nothing would count as owned, so the fault is held back.
    if (_guns.Present && !owned)
      Fault(file, 0, 0, std::string("no ") + EnumName(s.eWeaponType) + " is owned by mission " + std::to_string(number));
    if (s.eWeaponType == EWeaponType::Rocket && refugeeMode)
      Fault(file, 0, 0, "a rocket stage in a refugee mode: the blast would kill the refugees it is meant to save");
    if (s.eWeaponType == EWeaponType::AssaultRifle && s.eGameModeType != EGameModeType::ZombieClear)
      Fault(file, 0, 0, "the assault rifle is for ZombieClear stages: only there do zombies come for the player");
    const auto& limits = s.StagePlayerTfInfo.PlayerAngleOffset;
    // The span must be above the limit: Left -28 and Right 28 make exactly 56 and are refused.
    if (s.eWeaponType == EWeaponType::AssaultRifle && limits.Right - limits.Left <= 56.f)
      Fault(file, 0, 0, "an assault-rifle stage needs more than 56 degrees between PlayerAngleOffset.Left and Right");
  }

  // Whether the scene item's template carries the spawn point's component on its root.
  bool SpawnsZombies(int32_t sceneItem) {
    // Many stages can use the same scene item, so the answer is kept and its template is read
    // once.
    auto cached = _spawnTemplates.find(sceneItem);
    if (cached != _spawnTemplates.end()) return cached->second;
    bool spawns = false;
    // A template that is absent or is not valid JSON leaves the answer false. CheckTemplates
    // reports an absent one under the scene item's row.
    if (auto text = ReadText("Prefabs/Item/pkSceneItem" + std::to_string(sceneItem) + ".json")) {
      const auto j = nlohmann::json::parse(*text, nullptr, false);
      // contains has to come first: the JSON object is const, and operator[] on a const object
      // needs the key to exist.
      if (j.is_object() && j.contains("components") && j["components"].is_array())
        for (const auto& c : j["components"])
          if (c.is_object() && c.value("type", "") == "ZombieSpawn") spawns = true;
    }
    return _spawnTemplates[sceneItem] = spawns;
  }

  // Templates are "Prefabs/<kind>/<key>.json".
  void RequireTemplate(const std::string& kind, const std::string& key, const std::string& tableFile, int line, int column,
                       const std::string& what) {
    const std::string file = "Prefabs/" + kind + "/" + key + ".json";
    // The fault points at the table cell that names the template, and the missing path goes into
    // the message.
    if (!engine::AtomicFile::exists(_folder + "/" + file))
      Fault(tableFile, line, column, what + " \"" + key + "\" has no template " + file);
  }

  // Checks that the files exist and does not open them.
  void CheckTemplates() {
    for (const auto& [id, item] : _stageItem.Rows) {
      // Empty keys are skipped, as CheckStageItems has already judged which items need one.
      if (!item.sPrefab.empty())
        RequireTemplate("Sound", item.sPrefab, _stageItem.File, _stageItem.Line(id), _stageItem.Column("sPrefab"), "the sound");
      if (!item.prefab.empty())
        RequireTemplate("Item", item.prefab, _stageItem.File, _stageItem.Line(id), _stageItem.Column("prefab"), "the stage item");
    }
    for (const auto& [id, gun] : _guns.Rows) {
      // These names are built from the id and stand in no cell, so faults point at column 1. Gun
      // 101 needs pks101shoot, pkGun101 and pkWeaponUpgrade101.
      const std::string n = std::to_string(id);
      RequireTemplate("Sound", "pks" + n + "shoot", _guns.File, _guns.Line(id), 1, "the gun's shot sound");
      RequireTemplate("Item", "pkGun" + n, _guns.File, _guns.Line(id), 1, "the held gun");
      RequireTemplate("Item", "pkWeaponUpgrade" + n, _guns.File, _guns.Line(id), 1, "the gun's display model");
    }
    for (const auto& [id, item] : _sceneItem.Rows)
      RequireTemplate("Item", "pkSceneItem" + std::to_string(id), _sceneItem.File, _sceneItem.Line(id), 1, "the scene item");
  }

  // Every button of a screen clicks audibly: its node carries a ButtonSound (the screens' code
  // plays no click sound of its own).
  void CheckButtons() {
    // With an error_code, a missing Ui folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder + "/Prefabs/Ui", ec)) {
      if (entry.path().extension() != ".json") continue;
      const std::string file = "Prefabs/Ui/" + entry.path().filename().string();
      auto text = ReadText(file);
      if (!text) continue;
      // Text that does not parse gives a value that is not an object, and CheckButtonNode returns
      // on it at once.
      const auto j = nlohmann::json::parse(*text, nullptr, false);
      CheckButtonNode(file, j, "");
    }
  }
  // Walks the node tree from parent to children and builds a path such as "Root/Panel/Ok", so that
  // the message shows which button is meant.
  void CheckButtonNode(const std::string& file, const nlohmann::json& n, const std::string& parent) {
    if (!n.is_object()) return;
    const std::string path = parent.empty() ? n.value("name", std::string()) : parent + "/" + n.value("name", std::string());
    // Both components must be on the same node; a ButtonSound on a parent or child does not count.
    bool button = false, sound = false;
    if (n.contains("components") && n["components"].is_array())
      for (const auto& c : n["components"]) {
        if (!c.is_object()) continue;
        button |= c.value("type", "") == "Button";
        sound |= c.value("type", "") == "ButtonSound";
      }
    if (button && !sound) Fault(file, 0, 0, "the button " + path + " has no ButtonSound: its click would be silent");
    // Children are visited even when their parent is a button, so nested buttons are checked too.
    if (n.contains("children") && n["children"].is_array())
      for (const auto& c : n["children"]) CheckButtonNode(file, c, path);
  }

  // Tests the version built into the program and not anything in the content folder, which is why
  // the fault names CMakeLists.txt.
  void CheckVersion() {
    // A version text that cannot be parsed throws; it is turned into a fault so that the run still
    // returns its list.
    try {
      if (ModelCenter::ParseVersionCode(HIGHGROUND_VERSION_TEXT) <= ModelCenter::WipeAtOrBelowVersion)
        Fault("CMakeLists.txt", 0, 0,
              std::string("the version ") + HIGHGROUND_VERSION_TEXT + " is at or below 1.2.1: every start would wipe the saves");
    } catch (const std::invalid_argument& e) {
      Fault("CMakeLists.txt", 0, 0, e.what());
    }
  }

  std::string _folder;
  std::vector<ContentFault> _faults;
  // Texts that need a language row, queued by Text and Require. Repeats are kept; CheckLanguage
  // sorts them out.
  std::vector<std::string> _displayTexts;
  // Attribute number to its largest level value over all weapons.
  std::map<int32_t, int32_t> _largestValue;
  // Scene item number to the answer SpawnsZombies found for it.
  std::map<int32_t, bool> _spawnTemplates;
  // The tables are filled at the start of Run, and the checks after that only read them.
  Table<int32_t, DtZombieData> _zombie;
  Table<int32_t, DtStageItemData> _stageItem;
  Table<int32_t, DtSceneItemData> _sceneItem;
  Table<std::string, DtLanguageData> _language;
  Table<int32_t, DtMissionData> _mission;
  Table<int32_t, DtGunData> _guns;
  Table<int32_t, DtWeaponLevelData> _weapon;
};

}  // namespace

// Each call makes its own Checker, so no faults or cached answers pass from one call to the next.
std::vector<ContentFault> ContentValidator::Check(const std::string& contentFolder) { return Checker(contentFolder).Run(); }
