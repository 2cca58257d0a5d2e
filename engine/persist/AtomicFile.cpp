/*
 * Writes files in two steps, a synced temporary and then a rename, and reads them back through one
 * checked descriptor. Both write steps derive the temporary's name from the target path, so they
 * must be given the same path. Failures come back as return values with a text, and a damaged file
 * can be moved into a numbered row of copies.
 */
#include "engine/persist/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/app/Log.h"

namespace engine {
namespace {

// Either hands the problem to the caller or logs it.
bool fail(std::string* problem, const std::string& what) {
  // The constant false result lets a caller report and return in one statement.
  if (problem)
    *problem = what;
  else
    Log::error("Persist", what);
  return false;
}

}  // namespace

bool AtomicFile::writeTemporary(const std::string& path, const void* data, size_t size, std::string* problem) {
  const std::string tmp = temporaryPath(path);
  // O_TRUNC discards what an interrupted earlier write left behind, and O_CLOEXEC keeps the
  // descriptor out of programs the process starts.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(problem, "cannot write " + tmp + ": " + std::strerror(errno));
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  // write() may accept less than asked: if 4096 of 10000 bytes go through, the loop continues with
  // 5904. Size 0 skips the loop and leaves an empty file.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close() and unlink() may overwrite errno.
      const int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(problem, "cannot write " + tmp + ": " + std::strerror(err));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The sync has to precede the rename, or a power loss could leave the new name on incomplete
  // data. EINVAL means the descriptor does not support syncing, and is tolerated.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(problem, "cannot write " + tmp + ": " + std::strerror(err));
  }
  // close() can still report a delayed write error, so success is claimed only after it.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail(problem, "cannot write " + tmp + ": " + std::strerror(err));
  }
  return true;
}

bool AtomicFile::commitTemporary(const std::string& path, std::string* problem) {
  const std::string tmp = temporaryPath(path);
  // The temporary sits beside the target, and rename() replaces an existing file in one step, so a
  // reader opening the path gets the old content or the new.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail(problem, "cannot replace " + path + ": " + std::strerror(err));
  }
  return true;
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string* problem) {
  // The commit runs only after a complete temporary; if either half fails, the file at path stays
  // as it was.
  return writeTemporary(path, data, size, problem) && commitTemporary(path, problem);
}

std::optional<std::vector<unsigned char>> AtomicFile::read(const std::string& path, std::string* problem, size_t maxBytes) {
  auto refuse = [problem](const std::string& why) -> std::optional<std::vector<unsigned char>> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // Non-blocking, so a FIFO in the file's place answers at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(errno == ENOENT ? "the file does not exist" : std::string("cannot open it: ") + std::strerror(errno));
  struct stat st {};
  // Checks the open descriptor rather than the path, so the file examined is the one read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
  }
  if (maxBytes != kNoLimit && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::vector<unsigned char> out;
  // The size is only a hint for the allocation; the loop reads until end of file.
  out.reserve(static_cast<size_t>(st.st_size));
  unsigned char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return refuse(std::string("cannot read it: ") + std::strerror(err));
    }
    out.insert(out.end(), buf, buf + n);
    // The file may grow while it is read.
    if (maxBytes != kNoLimit && out.size() > maxBytes) {
      ::close(fd);
      return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return out;
}

std::optional<std::string> AtomicFile::readText(const std::string& path, std::string* problem, size_t maxBytes) {
  auto bytes = read(path, problem, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool AtomicFile::exists(const std::string& path) {
  std::error_code ec;
  // symlink_status() looks at the link itself, which is why a dangling link counts.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool AtomicFile::makeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Asks the disk instead of using create_directories()' result, which is false when the folder
  // was already there.
  return std::filesystem::is_directory(path, ec);
}

std::string AtomicFile::corruptPath(const std::string& path, int n) {
  return n == 0 ? path + ".corrupt" : path + ".corrupt." + std::to_string(n);
}

std::optional<std::string> AtomicFile::moveAside(const std::string& path, std::string* problem, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // At least one copy is kept, since the file being moved needs the name with number 0.
  if (keep < 1) keep = 1;
  // Make room: the oldest copy goes (a file, or an empty folder: a folder that holds files is
  // never emptied), the others move one number up.
  fs::remove(corruptPath(path, keep - 1), ec);
  // Goes from the highest number down so no copy lands on one still to be moved. With keep 5,
  // number 4 is removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and 0 becomes 1.
  for (int n = keep - 2; n >= 0; --n) {
    const std::string from = corruptPath(path, n);
    if (exists(from)) fs::rename(from, corruptPath(path, n + 1), ec);
  }
  const std::string aside = corruptPath(path, 0);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    if (problem) *problem = std::string("cannot move it aside: ") + std::strerror(errno);
    return std::nullopt;
  }
  return aside;
}

}  // namespace engine
