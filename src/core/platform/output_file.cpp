/*
 * Writes a file by filling a hidden temporary file next to the target and renaming it into place
 * at Commit, so the name holds either the old file or the whole new one. Open turns the target's
 * folder into a descriptor, optionally walking down from a root without following links, checks
 * what stands at the name, and creates the temporary file. Write buffers up to 64 KiB; Commit may
 * compare with the old file, restores the old mode, syncs and renames, while Discard removes the
 * temporary file. Fail records the first error and result; a tally counts files written and
 * unchanged. RemoveLeftoverTemporaries deletes temporary files whose owning process no longer
 * runs.
 */
#include "core/platform/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/error_text.h"

namespace qs {

namespace {

// Also the block size SameAsTarget compares in.
constexpr size_t kOutputBufferSize = 64 * 1024;
// Enough of the target's name to tell a left-over temporary file by.
constexpr size_t kTempNameKeep = 48;

int OpenFolder(int at, const char* name, int extraFlags) {
  int fd;
  do {
    // O_DIRECTORY makes a non-folder fail with ENOTDIR; an interrupted open is retried.
    fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | extraFlags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The folder of the target opened for the *at calls. Below root every
// folder is opened without following a link.
int OpenTargetFolder(std::string_view folder, std::string_view root) {
  // With no usable root (empty, not ending in "/", or not a prefix of folder), the folder is
  // opened in one call that follows links. With root "/out/" and folder "/out/a/b/", "/out/" is
  // opened, then "a" and "b" one by one without following links.
  if (root.empty() || !root.ends_with('/') || !folder.starts_with(root))
    return OpenFolder(AT_FDCWD, folder.empty() ? "." : std::string(folder).c_str(), 0);
  int fd = OpenFolder(AT_FDCWD, std::string(root).c_str(), 0);
  std::string_view rest = folder.substr(root.size());
  while (fd >= 0 && !rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string part(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty parts from "//" and "." parts are passed over.
    if (part.empty() || part == ".") continue;
    // ".." is refused with EPERM so the walk cannot climb above root.
    int next = part == ".." ? (errno = EPERM, -1) : OpenFolder(fd, part.c_str(), O_NOFOLLOW);
    struct stat st;
    // A refused link or non-folder can show as ELOOP or ENOTDIR; an lstat of the part sets ELOOP
    // for a link and ENOTDIR for anything else.
    if (next < 0 && (errno == ENOTDIR || errno == ELOOP) &&
        ::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    // Saved because close may change errno.
    const int err = errno;
    ::close(fd);
    errno = err;
    fd = next;
  }
  return fd;
}

}  // namespace

std::string OutputErrorText(int error) {
  // This is the ELOOP that OpenTargetFolder gives for a link on the way.
  if (error == ELOOP)
    return "a link is in the place of a folder on the way, and links are never written through";
  return ErrorText(error);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing for a non-zero size is reported as a full disk so the caller always
      // finds an errno.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void OutputTally::AddWritten(bool isNew) {
  ++written;
  if (isNew) ++created;
  // The callback runs after every count.
  if (counted) counted(Done());
}

void OutputTally::AddUnchanged(int64_t files) {
  unchanged += files;
  if (counted) counted(Done());
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Fail(int error) {
  // The first error wins; 0 becomes EIO, so a failed file always has an error number.
  if (m_error == 0) m_error = error ? error : EIO;
  // Only a pending result changes, so Exists or ReadOnly, set just before, stays. Returning false
  // lets callers write "return Fail(...)" and "ok || Fail(...)".
  if (m_result == OutputResult::Pending) m_result = OutputResult::Failed;
  return false;
}

void OutputFile::Reset() {
  // Closes both descriptors but leaves the temporary file; Discard removes it first.
  if (m_fd >= 0) ::close(m_fd);
  if (m_dirFd >= 0) ::close(m_dirFd);
  m_fd = -1;
  m_dirFd = -1;
  m_buf.clear();
}

bool OutputFile::Open(const std::string& path, const OutputOptions& options) {
  // A file left unfinished by an earlier Open of this object is removed first.
  Discard();
  Reset();
  m_result = OutputResult::Pending;
  m_error = 0;
  m_sync = options.sync;
  m_replace = options.replace;
  m_keepEqual = options.keepEqual;
  m_tally = options.tally;
  m_existed = false;
  // A new file asks for 0666, narrowed by the umask when created; m_oldSize of -1 means no old
  // file.
  m_mode = 0666;
  m_oldSize = -1;

  const size_t slash = path.rfind('/');
  const std::string_view folder =
      slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash + 1);
  m_name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in "/" has an empty name and fails with EISDIR.
  if (m_name.empty() || m_name == "." || m_name == "..") return Fail(EISDIR);

  m_dirFd = OpenTargetFolder(folder, options.root);
  if (m_dirFd < 0) {
    const int err = errno;
    Reset();
    return Fail(err);
  }

  struct stat old {};
  // The name is not followed: with replace, a link there is itself replaced by the rename, and its
  // target is never written.
  if (::fstatat(m_dirFd, m_name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    // Without replace, anything at the name, even a dangling link, is Exists.
    if (!m_replace) {
      Reset();
      m_result = OutputResult::Exists;
      return Fail(EEXIST);
    }
    if (S_ISDIR(old.st_mode)) {
      Reset();
      return Fail(EISDIR);
    }
    // A device, pipe or socket is never replaced (nor written to).
    if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
      Reset();
      return Fail(EEXIST);
    }
    if (S_ISREG(old.st_mode)) {
      // A regular file the user may not write is not replaced, even though the rename alone would
      // not need that right.
      if (::faccessat(m_dirFd, m_name.c_str(), W_OK, 0) != 0) {
        // The system's reason is kept: on a read-only file system no one
        // may write the file, and that is no read-only file.
        const int err = errno;
        Reset();
        if (err == EACCES || err == EPERM) m_result = OutputResult::ReadOnly;
        return Fail(err);
      }
      // The mode and size serve Commit's fchmod and SameAsTarget's size check; a replaced link
      // keeps m_existed false and gets the new-file mode.
      m_existed = true;
      m_mode = old.st_mode & 07777;
      m_oldSize = static_cast<long long>(old.st_size);
    }
  } else if (errno != ENOENT) {
    const int err = errno;
    Reset();
    return Fail(err);
  }

  // A hidden name no other writer uses: O_EXCL never opens what is there.
  static std::atomic<unsigned> counter{0};
  // For "report.csv" in process 4242 the names tried are ".report.csv.qs4242-0", then "-1", and so
  // on. The counter is shared by every OutputFile of the process, so concurrent writers get
  // different names.
  const std::string prefix = "." + m_name.substr(0, kTempNameKeep) + ".qs" + std::to_string(::getpid()) + "-";
  // Only a taken name is retried, up to 1000 times; any other error ends the loop.
  for (int attempt = 0; attempt < 1000 && m_fd < 0; ++attempt) {
    m_tempName = prefix + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
    m_fd = ::openat(m_dirFd, m_tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    const int err = errno;
    Reset();
    return Fail(err);
  }
  m_buf.reserve(kOutputBufferSize);
  return true;
}

bool OutputFile::Flush() {
  if (m_buf.empty()) return true;
  const bool ok = WriteAll(m_fd, m_buf.data(), m_buf.size());
  // The buffer is emptied even when the write fails.
  m_buf.clear();
  return ok || Fail(errno);
}

bool OutputFile::Write(const void* data, size_t size) {
  // Writes are refused after a failure or once the file is committed.
  if (m_fd < 0 || m_result != OutputResult::Pending) return Fail(EBADF);
  // With 60000 bytes buffered, 3000 more are appended, 10000 more flush the 60000 first and then
  // are buffered, and 100000 bytes flush and are written directly.
  if (m_buf.size() + size <= kOutputBufferSize) {
    m_buf.append(static_cast<const char*>(data), size);
    return true;
  }
  if (!Flush()) return false;
  if (size >= kOutputBufferSize) return WriteAll(m_fd, data, size) || Fail(errno);
  m_buf.append(static_cast<const char*>(data), size);
  return true;
}

// Whether the finished temporary file holds the bytes of the file at the
// target (both read back through their descriptors).
bool OutputFile::SameAsTarget() {
  struct stat st {};
  // A different size or no old regular file means different without reading.
  if (!m_existed || ::fstat(m_fd, &st) != 0 || static_cast<long long>(st.st_size) != m_oldSize) return false;
  // If a link now stands at the name, the open fails and the contents count as different.
  int old = ::openat(m_dirFd, m_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (old < 0) return false;
  std::string a(kOutputBufferSize, '\0');
  std::string b(kOutputBufferSize, '\0');
  off_t pos = 0;
  bool same = true;
  while (same) {
    const ssize_t n = ::pread(m_fd, a.data(), a.size(), pos);
    // The old file is read only for as many bytes as the new one gave; m != n covers an old file
    // that is shorter or failed to read.
    const ssize_t m = n > 0 ? ::pread(old, b.data(), static_cast<size_t>(n), pos) : n;
    if (n < 0 || m != n)
      same = false;
    else if (n == 0)
      break;
    else
      same = std::memcmp(a.data(), b.data(), static_cast<size_t>(n)) == 0;
    pos += n > 0 ? n : 0;
  }
  ::close(old);
  return same;
}

bool OutputFile::PutInPlace() {
  const char* from = m_tempName.c_str();
  const char* to = m_name.c_str();
  // A plain rename replaces whatever is at the name in one step.
  if (m_replace) return ::renameat(m_dirFd, from, m_dirFd, to) == 0;
  // RENAME_NOREPLACE fails with EEXIST when the name is taken.
  if (::renameat2(m_dirFd, from, m_dirFd, to, RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS means the flag is not supported here.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails as well when the
  // name is taken.
  if (::linkat(m_dirFd, from, m_dirFd, to, 0) != 0) return false;
  ::unlinkat(m_dirFd, from, 0);
  // If removing the temporary name fails, the file is still in place under the target's name.
  return true;
}

bool OutputFile::Commit() {
  // A second Commit, or one after a failure, removes any temporary file and fails; Fail keeps an
  // earlier result.
  if (m_fd < 0 || m_result != OutputResult::Pending) {
    Discard();
    return Fail(EBADF);
  }
  bool ok = Flush();
  // Equal contents leave the old file untouched, its times included, and count as unchanged.
  if (ok && m_keepEqual && SameAsTarget()) {
    Discard();
    m_result = OutputResult::Unchanged;
    if (m_tally) m_tally->AddUnchanged();
    return true;
  }
  // The umask applied at creation must not narrow an existing file's rights.
  if (ok && m_existed && ::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) ok = Fail(errno);
  // Syncing before the rename keeps the name from pointing at unwritten data after a crash.
  if (ok && m_sync == OutputSync::Durable && ::fsync(m_fd) != 0) ok = Fail(errno);
  const int fd = m_fd;
  // Cleared before close so Reset and Discard never close this descriptor again; a close error
  // counts as a failure.
  m_fd = -1;
  if (::close(fd) != 0 && ok) ok = Fail(errno);
  if (ok && !PutInPlace()) {
    // EEXIST comes from RENAME_NOREPLACE or the hard link when the name was taken meanwhile.
    if (errno == EEXIST) m_result = OutputResult::Exists;
    ok = Fail(errno);
  }
  if (!ok) {
    ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
    Reset();
    return false;
  }
  // Some file systems cannot sync a folder; the file is in place by then.
  if (m_sync == OutputSync::Durable) ::fsync(m_dirFd);
  Reset();
  m_result = OutputResult::Written;
  if (m_tally) m_tally->AddWritten(!m_existed);
  return true;
}

void OutputFile::Discard() {
  // After Commit m_fd is -1, so the destructor removes nothing.
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
  ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
  Reset();
}

OutputResult WriteOutputFile(const std::string& path, std::string_view bytes, const OutputOptions& options) {
  OutputFile out;
  // The result is that of the first step that failed, otherwise Written or Unchanged.
  if (out.Open(path, options) && out.Write(bytes)) out.Commit();
  return out.Result();
}

namespace {

// The process number of a temporary file's name (".NAME.qs<pid>-<n>"), or 0
// when the name is not one of them.
pid_t TemporaryFileOwner(std::string_view name) {
  // For ".a.qs123-7" the dash is at 8, the digits before it start at 5, and ".qs" stands at 2,
  // giving 123.
  if (name.size() < 8 || name[0] != '.') return 0;
  const size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  for (char c : name.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  size_t start = dash;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  // At most nine digits keep the number within stol's range, and start >= 4 needs at least one
  // name byte before ".qs".
  if (start == dash || dash - start > 9 || start < 4 || name.substr(start - 3, 3) != ".qs") return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(start, dash - start))));
}

// Signal 0 sends nothing; EPERM means the process exists under another user, so it counts as
// running.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// The output trees are a few levels deep; deeper folders are not the
// program's own.
constexpr int kLeftoverDepth = 8;

int64_t RemoveLeftovers(int folderFd, int depth) {
  // fdopendir takes over the descriptor and closedir closes it; when fdopendir fails it is closed
  // here.
  DIR* dir = ::fdopendir(folderFd);
  if (!dir) {
    ::close(folderFd);
    return 0;
  }
  int64_t removed = 0;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    // Some file systems leave d_type unknown; anything neither folder nor regular file is then
    // treated as a link and skipped.
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
    }
    if (type == DT_DIR) {
      if (depth < kLeftoverDepth) subfolders.emplace_back(name);
    } else if (type == DT_REG) {
      const pid_t owner = TemporaryFileOwner(name);
      // Files of this process may still be in use and are never removed; only files whose owner no
      // longer runs go.
      if (owner > 0 && owner != ::getpid() && !ProcessRuns(owner) &&
          ::unlinkat(folderFd, entry->d_name, 0) == 0)
        ++removed;
    }
  }
  // Subfolders are opened after the folder is read, relative to its still-open descriptor, and
  // O_NOFOLLOW keeps links to folders from being entered.
  for (const std::string& sub : subfolders) {
    const int fd = OpenFolder(folderFd, sub.c_str(), O_NOFOLLOW);
    if (fd >= 0) removed += RemoveLeftovers(fd, depth + 1);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

int64_t RemoveLeftoverTemporaries(const std::string& folder, std::string_view root) {
  // The same root rule as Open applies, so below root no link is followed; a folder that cannot be
  // opened counts 0 removed.
  const int fd = OpenTargetFolder(folder, root);
  return fd < 0 ? 0 : RemoveLeftovers(fd, 0);
}

}  // namespace qs
