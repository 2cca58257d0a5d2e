#include "game/data/SerializedPrefs.h"

#include <cstdio>
#include <filesystem>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"

std::map<std::string, std::string> SerializedPrefs::_fileFullNames;
std::string SerializedPrefs::_folderOfCache;

std::string SerializedPrefs::AbsoluteDirectoryPath() { return engine::DataFolder::file("User"); }

std::string SerializedPrefs::FullPath(const std::string& fileName) {
  const std::string folder = AbsoluteDirectoryPath();
  // The cache belongs to one data folder; a new folder (tests, --data-dir) starts it afresh.
  if (folder != _folderOfCache) {
    _fileFullNames.clear();
    _folderOfCache = folder;
  }
  auto it = _fileFullNames.find(fileName);
  if (it != _fileFullNames.end()) return it->second;
  return _fileFullNames[fileName] = folder + "/" + fileName;
}

bool SerializedPrefs::WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  engine::AtomicFile::makeDirs(AbsoluteDirectoryPath());
  return engine::AtomicFile::write(FullPath(fileName), bytes.data(), bytes.size());
}

std::optional<RecordJson> SerializedPrefs::ReadRecordJson(const std::string& fileName) {
  const std::string path = FullPath(fileName);
  // A temporary file left by a save that never finished: the real file is still the last
  // complete save, so the leftover is dropped.
  std::error_code ec;
  std::filesystem::remove(engine::AtomicFile::temporaryPath(path), ec);
  if (!engine::AtomicFile::exists(path)) return std::nullopt;
  auto bytes = engine::AtomicFile::read(path);
  if (!bytes) {
    MoveAside(fileName, "the file cannot be read");
    return std::nullopt;
  }
  RecordJson j = RecordJson::from_cbor(*bytes, true, false);
  if (j.is_discarded()) {
    MoveAside(fileName, bytes->empty() ? "the file is empty" : "the file is cut short or is not a saved record");
    return std::nullopt;
  }
  if (!j.is_object()) {
    MoveAside(fileName, "the file does not hold a record");
    return std::nullopt;
  }
  return j;
}

void SerializedPrefs::MoveAside(const std::string& fileName, const std::string& why) {
  const std::string path = FullPath(fileName);
  const std::string aside = path + ".corrupt";
  if (std::rename(path.c_str(), aside.c_str()) == 0)
    engine::Log::error("Data", "save file ", path, " is unreadable: ", why, "; kept as ", aside, ", starting from the default");
  else
    engine::Log::error("Data", "save file ", path, " is unreadable: ", why, "; it could not be moved aside, starting from the default");
}

void SerializedPrefs::ClearAllData() {
  const std::string folder = AbsoluteDirectoryPath();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (ec) engine::Log::error("Data", "cannot delete the save folder ", folder, ": ", ec.message());
  _fileFullNames.clear();
  engine::AtomicFile::makeDirs(folder);
}

void SerializedPrefs::ResetForTests() {
  _fileFullNames.clear();
  _folderOfCache.clear();
}
