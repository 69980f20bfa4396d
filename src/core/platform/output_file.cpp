#include "core/platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qs {

namespace {

// Pieces of this size are compared or written at once.
constexpr size_t kChunk = 256 * 1024;

std::atomic<uint64_t> g_tempSerial{0};

// Reads exactly size bytes at offset; false at an error or an early end.
bool ReadAt(int fd, char* data, size_t size, uint64_t offset) {
  while (size > 0) {
    ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

std::string FolderOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

// A link is followed: the file it leads to is replaced, the link stays.
std::string ResolveLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

}  // namespace

bool WriteAllToFd(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(const std::string& path, const OutputPolicy& policy) {
  Discard();
  m_path = ResolveLink(path);
  m_policy = policy;
  m_failed = false;
  m_direct = false;
  m_existed = false;
  m_matched = 0;
  m_oldSize = 0;
  m_buf.clear();

  struct stat st {};
  if (::stat(m_path.c_str(), &st) == 0) {
    m_existed = true;
    // A folder in the way: the file cannot be made.
    if (S_ISDIR(st.st_mode)) return false;
    if (!S_ISREG(st.st_mode)) {
      // A device or fifo cannot be replaced: it takes the bytes itself.
      m_direct = true;
      m_fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (m_fd < 0) return false;
      m_open = true;
      return true;
    }
    if (policy.keepEqual) {
      m_old = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
      m_oldSize = static_cast<uint64_t>(st.st_size);
    }
  } else {
    struct stat folder {};
    if (::stat(FolderOfPath(m_path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
  }
  m_open = true;
  // With nothing to compare with, the new file is started at once.
  if (m_old < 0 && !Diverge()) {
    Discard();
    return false;
  }
  return true;
}

bool OutputFile::Diverge() {
  const std::string folder = FolderOfPath(m_path);
  // A short hidden name of this process: it never collides with another
  // writer and never makes a long name too long.
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    m_temp = folder + ".qs" + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial) + ".part";
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    m_temp.clear();
    m_failed = true;
    return false;
  }
  if (m_old >= 0) {
    struct stat st {};
    if (::fstat(m_old, &st) == 0) ::fchmod(m_fd, st.st_mode & 07777);
    // The part that matched so far comes from the old file.
    std::vector<char> copy(kChunk);
    for (uint64_t pos = 0; pos < m_matched;) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(kChunk, m_matched - pos));
      if (!ReadAt(m_old, copy.data(), n, pos) || !WriteAllToFd(m_fd, copy.data(), n)) {
        m_failed = true;
        break;
      }
      pos += n;
    }
    ::close(m_old);
    m_old = -1;
  }
  return !m_failed;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (!m_open || m_failed) return false;
  const char* p = static_cast<const char*>(data);
  m_buf.insert(m_buf.end(), p, p + size);
  if (m_buf.size() >= kChunk) return Flush();
  return true;
}

bool OutputFile::Flush() {
  if (m_failed) return false;
  if (m_buf.empty()) return true;
  if (m_old >= 0) {
    const uint64_t n = m_buf.size();
    if (m_matched + n <= m_oldSize) {
      m_cmp.resize(m_buf.size());
      if (ReadAt(m_old, m_cmp.data(), m_cmp.size(), m_matched) &&
          std::memcmp(m_cmp.data(), m_buf.data(), m_buf.size()) == 0) {
        m_matched += n;
        m_buf.clear();
        return true;
      }
    }
    if (!Diverge()) return false;
  }
  if (!WriteAllToFd(m_fd, m_buf.data(), m_buf.size())) m_failed = true;
  m_buf.clear();
  return !m_failed;
}

OutputOutcome OutputFile::Commit() {
  if (!m_open) return OutputOutcome::Failed;
  Flush();
  if (!m_failed && m_old >= 0) {
    if (m_matched == m_oldSize) {
      Close();
      if (m_policy.tally) ++m_policy.tally->unchanged;
      return OutputOutcome::Unchanged;
    }
    // The old file is longer: the new one is its beginning only.
    Diverge();
  }
  bool ok = !m_failed;
  if (m_fd >= 0 && ::close(m_fd) != 0) ok = false;
  m_fd = -1;
  if (ok && !m_direct && ::rename(m_temp.c_str(), m_path.c_str()) != 0) ok = false;
  if (!ok) {
    Discard();
    return OutputOutcome::Failed;
  }
  m_temp.clear();
  Close();
  if (m_policy.tally) {
    ++m_policy.tally->written;
    if (!m_existed) ++m_policy.tally->created;
  }
  return OutputOutcome::Written;
}

void OutputFile::Close() {
  if (m_old >= 0) ::close(m_old);
  if (m_fd >= 0) ::close(m_fd);
  m_old = -1;
  m_fd = -1;
  m_open = false;
  m_buf.clear();
}

void OutputFile::Discard() {
  Close();
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

OutputOutcome WriteOutputFile(const std::string& path, std::string_view bytes, const OutputPolicy& policy) {
  OutputFile file;
  if (!file.Open(path, policy)) return OutputOutcome::Failed;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace qs
