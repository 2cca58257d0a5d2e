#include "engine/persist/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/app/Log.h"

namespace engine {

bool AtomicFile::writeTemporary(const std::string& path, const void* data, size_t size) {
  const std::string tmp = temporaryPath(path);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    Log::error("Persist", "cannot write ", tmp, ": ", std::strerror(errno));
    return false;
  }
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::error("Persist", "cannot write ", tmp, ": ", std::strerror(errno));
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  return true;
}

bool AtomicFile::commitTemporary(const std::string& path) {
  const std::string tmp = temporaryPath(path);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::error("Persist", "cannot replace ", path, ": ", std::strerror(errno));
    return false;
  }
  return true;
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size) {
  return writeTemporary(path, data, size) && commitTemporary(path);
}

std::optional<std::vector<unsigned char>> AtomicFile::read(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<unsigned char> out;
  unsigned char buf[16384];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return out;
}

std::optional<std::string> AtomicFile::readText(const std::string& path) {
  auto bytes = read(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool AtomicFile::exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool AtomicFile::makeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
