/*
 * Moves save records between memory and disk, and decides what happens to a file that will not
 * load. Saving goes through WriteBytes; loading goes through ReadRecordJson, which decodes the
 * bytes and hands any failure to MoveAside. Callers of a load see the same empty answer for a
 * missing file and an unreadable one; only the log tells them apart. Paths come from FullPath,
 * whose cache is shared static state.
 */
#include "game/data/SerializedPrefs.h"

#include <cstdio>
#include <filesystem>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"

std::map<std::string, std::string> SerializedPrefs::_fileFullNames;
std::string SerializedPrefs::_folderOfCache;

std::string SerializedPrefs::AbsoluteDirectoryPath() { return engine::DataFolder::file("User"); }

// The cache is keyed by file name alone, so the folder is compared on every call; otherwise a path
// into the previous folder could be returned.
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

bool SerializedPrefs::WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes, std::string* problem) {
  const std::string folder = AbsoluteDirectoryPath();
  // The folder is made on each save, so a save does not depend on ClearRecords having run first.
  if (!engine::AtomicFile::makeDirs(folder)) {
    const std::string why = "cannot write " + FullPath(fileName) + ": the folder " + folder + " cannot be created";
    if (problem)
      *problem = why;
    else
      engine::Log::error("Data", why);
    return false;
  }
  return engine::AtomicFile::write(FullPath(fileName), bytes.data(), bytes.size(), problem);
}

std::optional<RecordJson> SerializedPrefs::ReadRecordJson(const std::string& fileName) {
  const std::string path = FullPath(fileName);
  // A temporary file left by a save that never finished: the real file is still the last
  // complete save, so the leftover is dropped (only a file: nothing else is ours to delete).
  std::error_code ec;
  const std::string tmp = engine::AtomicFile::temporaryPath(path);
  // symlink_status does not follow links, so a link or folder with the temporary name is left in
  // place. The error_code overloads keep a failed check or delete from throwing.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec))) std::filesystem::remove(tmp, ec);
  if (!engine::AtomicFile::exists(path)) return std::nullopt;
  std::string problem;
  auto bytes = engine::AtomicFile::read(path, &problem, MaxRecordBytes);
  // The file exists but could not be read or is over the limit. Moving it away keeps the next save
  // from overwriting it.
  if (!bytes) {
    MoveAside(fileName, problem);
    return std::nullopt;
  }
  auto j = DecodeRecord(*bytes, problem);
  if (!j) MoveAside(fileName, problem);
  return j;
}

std::optional<RecordJson> SerializedPrefs::DecodeRecord(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  RecordJson j;
  // Strict mode also rejects extra bytes after a complete record. With exceptions off, a parse
  // error comes back as a discarded value, and the catch below turns a throw into that same value.
  try {
    // Even without exceptions asked for, the decoder throws on sizes beyond any container.
    j = RecordJson::from_cbor(bytes, true, false);
  } catch (const std::exception&) {
    j = RecordJson(RecordJson::value_t::discarded);
  }
  if (j.is_discarded()) {
    problem = bytes.empty() ? "the file is empty" : "the file is cut short or is not a saved record";
    return std::nullopt;
  }
  // Valid CBOR may still be a lone number or an array, which has no named fields to read.
  if (!j.is_object()) {
    problem = "the file does not hold a record";
    return std::nullopt;
  }
  return j;
}

// Also used by PrefLoadData when the bytes decode but the fields do not fit. A failed move is only
// logged, and the load still continues without the file.
void SerializedPrefs::MoveAside(const std::string& fileName, const std::string& why) {
  const std::string path = FullPath(fileName);
  std::string problem;
  if (auto aside = engine::AtomicFile::moveAside(path, &problem))
    engine::Log::error("Data", "save file ", path, " is unreadable: ", why, "; kept as ", *aside, ", starting from the default");
  else
    engine::Log::error("Data", "save file ", path, " is unreadable: ", why, "; ", problem, ", starting from the default");
}

// The answer counts files, not records: one record with its file, a temporary and two corrupt
// copies adds 4.
int SerializedPrefs::ClearRecords(const std::vector<std::string>& fileNames) {
  namespace fs = std::filesystem;
  const std::string folder = AbsoluteDirectoryPath();
  int removed = 0;
  auto removeFile = [&removed](const std::string& path) {
    std::error_code ec;
    // Only files: a folder or anything else of that name is not a record of ours.
    const auto status = fs::symlink_status(path, ec);
    // A link passes this test, but remove deletes the link itself and not its target.
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return;
    if (fs::remove(path, ec))
      ++removed;
    else if (ec)
      engine::Log::error("Data", "cannot delete the old save ", path, ": ", ec.message());
  };
  for (const std::string& name : fileNames) {
    const std::string path = FullPath(name);
    removeFile(path);
    removeFile(engine::AtomicFile::temporaryPath(path));
    // Every slot is tried, so a gap in the numbering does not hide later copies.
    for (int n = 0; n < engine::AtomicFile::kCorruptCopies; ++n) removeFile(engine::AtomicFile::corruptPath(path, n));
  }
  if (removed > 0)
    engine::Log::warn("Data", "deleted ", removed, " save files of an old version from ", folder, " (nothing else there was touched)");
  engine::AtomicFile::makeDirs(folder);
  return removed;
}

void SerializedPrefs::ResetForTests() {
  _fileFullNames.clear();
  _folderOfCache.clear();
}
