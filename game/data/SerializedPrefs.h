// SerializedPrefs: the save files. Each record is one file in DATA/User/ named after the
// record (no extension), holding the record as CBOR. Files are written atomically (a
// temporary file, synced, then renamed over the old one), so a kill mid-save leaves the
// previous save whole.
//
// A file that cannot be read back — cut short, garbage, the wrong shape, not a regular file
// (a folder, a FIFO), or larger than any record — is moved aside as NAME.corrupt (an earlier
// copy becomes NAME.corrupt.1, and so on, a few kept) with an error in the log, and the load
// goes on as if there were no file (the packaged default, or none so the model builds its
// start record). Nothing else is touched and the game goes on.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/app/StaticReset.h"

#include "engine/app/Log.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/JsonFields.h"

class SerializedPrefs {
 public:
  // The "User" folder under the data folder.
  static std::string AbsoluteDirectoryPath();
  // The full path of a record's file.
  static std::string FullPath(const std::string& fileName);

  // Writes the record to its file, replacing the old one; false when the write failed
  // (logged, or described in `problem` when given).
  template <typename T> static bool SaveData(const std::string& fileName, const T& record, std::string* problem = nullptr) {
    return WriteBytes(fileName, RecordJson::to_cbor(JsonWriter::WriteRecord(record)), problem);
  }
  template <typename T> static bool SaveData(const T& record) { return SaveData(T::TypeName, record); }

  // The saved record; else, with loadDefault, a copy of the packaged default
  // "GameDataSo/PrefsData/" + fileName; else none.
  template <typename T> static std::optional<T> LoadData(const std::string& fileName, bool loadDefault) {
    if (auto saved = PrefLoadData<T>(fileName)) return saved;
    if (!loadDefault) return std::nullopt;
    if (auto packaged = AssetSoMgr::GetPrefsData<T>(fileName)) return *packaged;
    engine::Log::error("Data", "Resource 数据读取失败：", FullPath(fileName));
    return std::nullopt;
  }
  // The saved record, or none when there is no readable file.
  template <typename T> static std::optional<T> PrefLoadData(const std::string& fileName) {
    auto json = ReadRecordJson(fileName);
    if (!json) return std::nullopt;
    T record{};
    std::vector<std::string> errors;
    JsonReader(errors).ReadRecord(*json, record);
    if (!errors.empty()) {
      MoveAside(fileName, "the record does not have the expected shape (" + errors.front() + ")");
      return std::nullopt;
    }
    return record;
  }
  template <typename T> static std::optional<T> PrefLoadData() { return PrefLoadData<T>(T::TypeName); }

  // The record a save file's bytes hold (CBOR, a map at the top); none with `problem` when
  // they are empty, cut short, not CBOR, or declare sizes no file could hold.
  static std::optional<RecordJson> DecodeRecord(const std::vector<std::uint8_t>& bytes, std::string& problem);

  // Deletes the named records' files in the "User" folder (each NAME, NAME.tmp and its
  // NAME.corrupt copies, files only; anything else in the folder is left alone), logs a
  // warning with the count when there were any, and makes sure the folder exists. Answers
  // the number of files deleted.
  static int ClearRecords(const std::vector<std::string>& fileNames);
  // No record is read above this size: a file larger than any record can be is set aside
  // unread.
  static constexpr size_t MaxRecordBytes = 4u << 20;

  // File name → full path, filled as records are saved and loaded.
  static const std::map<std::string, std::string>& FileFullNames() { return _fileFullNames; }
  static void ResetForTests();
  HG_STATIC_RESET(SerializedPrefs, ResetForTests);

 private:
  static bool WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes, std::string* problem);
  // The decoded file: none when there is no file, or when it was unreadable (then moved aside).
  static std::optional<RecordJson> ReadRecordJson(const std::string& fileName);
  static void MoveAside(const std::string& fileName, const std::string& why);
  static std::map<std::string, std::string> _fileFullNames;
  static std::string _folderOfCache;
};
