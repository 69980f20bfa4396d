#include "core/project/project_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/file_system.h"

namespace qs {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  ~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return m_fd; }
  // Closes now; false (errno set) when the close reported an error.
  bool Close() {
    int fd = m_fd;
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// Opens a regular file for reading; -1 with error set otherwise. O_NONBLOCK
// keeps a fifo from blocking the open; it is refused just after.
int OpenSource(const std::string& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = ErrorText(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// A new file beside destination with a name no one else uses; the name
// starts with "." so listings of plain files never show it.
int CreateTemporary(const std::string& folder, mode_t mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix = folder + ".qs-copy-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    tempPath = prefix + std::to_string(counter.fetch_add(1));
    // O_EXCL: a file or link already there is never written through.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads src to its end into dst through the buffer; errno tells a failure.
bool CopyContents(int src, int dst) {
  std::vector<char> buffer(kAddFileBufferSize);
  for (;;) {
    ssize_t n = ::read(src, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(dst, buffer.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace

std::string ExtensionOf(std::string_view fileName) {
  int dot = cs::ReverseFind(fileName, '.');
  return dot < 0 ? std::string() : cs::Mid(fileName, dot + 1);
}

std::string_view SubfolderForExtension(std::string_view extension) {
  const std::string ext = cs::MakeLower(extension);
  for (const char* e : {"c", "cc", "cpp", "cxx", "def", "rc", "rc2"})
    if (ext == e) return kSourceFolder;
  for (const char* e : {"h", "hpp", "hxx", "inl", "hm"})
    if (ext == e) return kHeaderFolder;
  return {};
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (ec) return path;
  std::string text = full.lexically_normal().string();
  // "dir/." normalises to "dir/": keep a file path without the slash.
  if (text.size() > 1 && text.back() == '/' && !path.ends_with('/')) text.pop_back();
  return text;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsReadableFile(const std::string& path, std::string& error) {
  int fd = OpenSource(path, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

// Writes a new file through fill (which writes to the descriptor it gets and
// reports a failure by false, with errno set) and puts it in the place of
// destination. An existing plain file keeps its permissions and must be
// writable; a link in the destination's place is replaced by the new file.
template <class Fill>
CopyResult ReplaceFile(const std::string& destination, Fill fill) {
  CopyResult result;
  mode_t mode = 0666;
  bool replacing = false;
  struct stat old {};
  if (::lstat(destination.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) {
      result.error = "a folder of that name is in the way";
      return result;
    }
    if (S_ISREG(old.st_mode)) {
      if (::access(destination.c_str(), W_OK) != 0) {
        result.status = CopyStatus::DestinationReadOnly;
        result.error = "the file is read-only";
        return result;
      }
      mode = old.st_mode & 07777;
    }
    replacing = true;
  } else if (errno != ENOENT) {
    result.error = ErrorText(errno);
    return result;
  }

  std::string tempPath;
  FileHandle dst(CreateTemporary(KtExtFileSystem::FolderOf(destination, true), mode, tempPath));
  if (dst.Get() < 0) {
    result.error = ErrorText(errno);
    return result;
  }
  int err = 0;
  if (!fill(dst.Get())) err = errno;
  // The umask applied at creation must not narrow an existing file's rights.
  if (!err && replacing && S_ISREG(old.st_mode) && ::fchmod(dst.Get(), mode) != 0) err = errno;
  // Old contents are about to go: make the new ones durable first.
  if (!err && replacing && ::fsync(dst.Get()) != 0) err = errno;
  if (!dst.Close() && !err) err = errno;
  if (!err && ::rename(tempPath.c_str(), destination.c_str()) != 0) err = errno;
  if (err) {
    result.error = ErrorText(err);
    ::unlink(tempPath.c_str());
    return result;
  }
  result.status = CopyStatus::Copied;
  return result;
}

}  // namespace

CopyResult CopyFileReplacing(const std::string& source, const std::string& destination) {
  CopyResult result;
  FileHandle src(OpenSource(source, result.error));
  if (src.Get() < 0) {
    result.status = CopyStatus::SourceUnreadable;
    return result;
  }
  return ReplaceFile(destination, [&](int fd) { return CopyContents(src.Get(), fd); });
}

CopyResult WriteFileReplacing(const std::string& destination, std::string_view bytes) {
  return ReplaceFile(destination, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

}  // namespace qs
