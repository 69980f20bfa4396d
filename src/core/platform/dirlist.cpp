#include "core/platform/dirlist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace qs {

namespace {
unsigned char Upper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}
}  // namespace

bool ListingLess(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Upper(static_cast<unsigned char>(a[i]));
    unsigned char y = Upper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // equal ignoring case: raw bytes decide
}

bool ListDirectory(const std::string& folder, std::vector<DirEntry>& entries) {
  entries.clear();
  std::string dir = folder.empty() ? std::string(".") : folder;
  // The entries are read with getdents64 straight from the folder's
  // descriptor: the help files and the output view walk thousands of
  // folders, and opendir's extra fstat per folder shows in their time.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(8) char buffer[32768];
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (long at = 0; at < got;) {
      struct Record {
        unsigned long long ino;
        long long off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const auto* de = reinterpret_cast<const Record*>(buffer + at);
      at += de->reclen;
      std::string_view name = de->name;
      if (name == "." || name == "..") continue;
      DirEntry e;
      e.name = std::string(name);
      e.isHidden = name.front() == '.';
      // The entry's own type is enough for plain files and folders; links and
      // entries of unknown type are followed with stat.
      if (de->type == DT_REG) {
        e.isFile = true;
      } else if (de->type == DT_DIR) {
        e.isFolder = true;
      } else {
        const std::string path = JoinFolder(dir, name);
        struct stat st {};
        if (de->type == DT_LNK) {
          e.isLink = true;
        } else if (de->type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0) {
          e.isLink = S_ISLNK(st.st_mode);
        }
        if (::stat(path.c_str(), &st) == 0) {
          e.isFile = S_ISREG(st.st_mode);
          e.isFolder = S_ISDIR(st.st_mode);
        }
      }
      entries.push_back(std::move(e));
    }
  }
  ::close(fd);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return ListingLess(a.name, b.name); });
  return true;
}

bool ListPlainFiles(const std::string& folder, std::vector<std::string>& files) {
  files.clear();
  std::vector<DirEntry> entries;
  if (!ListDirectory(folder, entries)) return false;
  for (const DirEntry& e : entries)
    if (e.isFile && !e.isHidden) files.push_back(JoinFolder(folder, e.name));
  return true;
}

std::vector<std::string> ListPlainFiles(const std::string& folder) {
  std::vector<std::string> files;
  ListPlainFiles(folder, files);
  return files;
}

std::string JoinFolder(std::string_view folder, std::string_view name) {
  std::string r(folder);
  if (!r.empty() && r.back() != '/') r += '/';
  r += name;
  return r;
}

}  // namespace qs
