/*
 * Reads a regular file's identity (device, inode, size, modification and change times in
 * nanoseconds) through fstatat and builds text stamps from it: a file stamp of size and
 * modification time, and a program stamp of the running program's path plus its file stamp,
 * computed once per run.
 */
#include "core/platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qs {

std::optional<FileIdentity> IdentityAt(int folder, const std::string& path) {
  struct stat st {};
  // Links are followed; a missing path or anything but a regular file gives no identity.
  if (::fstatat(folder, path.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileIdentity id;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.size = static_cast<uint64_t>(st.st_size);
  id.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) { return IdentityAt(AT_FDCWD, path); }

std::string FileStamp(const std::string& path) {
  std::optional<FileIdentity> id = IdentityOf(path);
  if (!id) return "none";
  return std::to_string(id->size) + "," + std::to_string(id->modified);
}

const std::string& ProgramStamp() {
  static const std::string stamp = [] {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string("unknown");
    std::string exe(buf, static_cast<size_t>(n));
    return exe + "," + FileStamp(exe);
  }();
  return stamp;
}

}  // namespace qs
