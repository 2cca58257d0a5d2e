// ModelBase: base of the six persisted models (PlayerModel, MissionModel, SettingModel,
// GameGuideModel, WeaponModel, CreaturesModel). A model owns one saved record. It saves at
// once when a change must not be lost (DirectSaveData) or flags IsAutoSave for the deferred
// save that ModelCenter runs at every battle clear and at quit (DealSaveData → WaitSaveData).
#pragma once
#include <optional>
#include <string>

#include "game/data/SerializedPrefs.h"

class ModelBase {
 public:
  virtual ~ModelBase() = default;
  // The model's deferred save; each model calls WaitSaveData with its record.
  virtual void DealSaveData() = 0;

  // Set when the record changed and the next deferred save should write it.
  bool IsAutoSave = false;
  // Text builder the models' diagnostic dumps share.
  static std::string InfoBuilder;

  const std::string& FileName() const { return _fileName; }

 protected:
  // The record saved under fileName, or a copy of the packaged default of that name.
  template <typename T> std::optional<T> LoadPrefsDefault(const std::string& fileName) {
    _fileName = fileName;
    return SerializedPrefs::LoadData<T>(fileName, true);
  }
  // The record saved under its type's name, or none.
  template <typename T> std::optional<T> LoadPrefsData() {
    _fileName = T::TypeName;
    return SerializedPrefs::PrefLoadData<T>(_fileName);
  }
  // Saves when flagged; the flag clears only when the write succeeded, so a failed save (disk
  // full, folder gone) is tried again at the next save point and at quit.
  template <typename T> void WaitSaveData(const T& record) {
    if (!IsAutoSave) return;
    Save(record);
  }
  // Saves now; a failed write leaves the flag set for the next save point.
  template <typename T> void DirectSaveData(const T& record) { Save(record); }

 private:
  template <typename T> void Save(const T& record) {
    std::string problem;
    const bool saved = SerializedPrefs::SaveData(_fileName, record, &problem);
    IsAutoSave = !saved;
    NoteSaveResult(saved, problem);
  }
  // Logs the first failure of a run of failures (with the file and the reason) and the
  // success that ends it; repeated failures stay quiet.
  void NoteSaveResult(bool saved, const std::string& problem);
  bool _saveFailing = false;

 protected:
  std::string _fileName;
};
