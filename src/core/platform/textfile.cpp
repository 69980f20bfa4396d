#include "core/platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qs {

namespace {
constexpr size_t kBufSize = 256 * 1024;

void FinishLine(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const void* nul = line.empty() ? nullptr : std::memchr(line.data(), 0, line.size());
  if (nul) line.resize(static_cast<size_t>(static_cast<const char*>(nul) - line.data()));
}
}  // namespace

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  if (!m_buf) m_buf = std::make_unique_for_overwrite<char[]>(kBufSize);
  m_pos = m_len = 0;
  m_eof = false;
  return true;
}

void TextFileReader::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_pos = m_len = 0;
  m_eof = true;
}

bool TextFileReader::Fill() {
  if (m_eof || m_fd < 0) return false;
  for (;;) {
    ssize_t n = ::read(m_fd, m_buf.get(), kBufSize);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_eof = true;
      return false;
    }
    m_pos = 0;
    m_len = static_cast<size_t>(n);
    return true;
  }
}

bool TextFileReader::ReadString(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (m_pos >= m_len && !Fill()) {
      if (any) FinishLine(line);
      return any;
    }
    any = true;
    const char* start = m_buf.get() + m_pos;
    size_t avail = m_len - m_pos;
    const void* nl = std::memchr(start, '\n', avail);
    if (nl) {
      size_t take = static_cast<size_t>(static_cast<const char*>(nl) - start);
      line.append(start, take);
      m_pos += take + 1;
      FinishLine(line);
      return true;
    }
    line.append(start, avail);
    m_pos = m_len;
  }
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace qs
