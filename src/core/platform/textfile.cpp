#include "core/platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/platform/error_text.h"

namespace qs {

namespace {
constexpr size_t kBufSize = 256 * 1024;

void FinishLine(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const void* nul = line.empty() ? nullptr : std::memchr(line.data(), 0, line.size());
  if (nul) line.resize(static_cast<size_t>(static_cast<const char*>(nul) - line.data()));
}

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}
}  // namespace

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(const std::string& path) {
  Close();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  m_fd = fd;
  if (!m_buf) m_buf = std::make_unique_for_overwrite<char[]>(kBufSize);
  m_data = m_buf.get();
  m_pos = m_len = m_carry = 0;
  m_eof = false;
  // The first bytes decide the encoding: enough of them for the longest mark.
  size_t got = 0;
  while (got < 3) {
    const size_t n = ReadRaw(got);
    if (n == 0) break;
    got += n;
  }
  size_t mark = 0;
  m_encoding = DetectTextEncoding(std::string_view(m_buf.get(), got), mark);
  if (IsUtf16(m_encoding)) {
    // Converted by Fill, piece by piece like the bytes of any other file.
    m_carry = got - mark;
    std::memmove(m_buf.get(), m_buf.get() + mark, m_carry);
  } else {
    m_pos = mark;
    m_len = got;
  }
  return true;
}

void TextFileReader::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_pos = m_len = m_carry = 0;
  m_eof = true;
}

size_t TextFileReader::ReadRaw(size_t at) {
  if (m_eof || m_fd < 0) return 0;
  for (;;) {
    ssize_t n = ::read(m_fd, m_buf.get() + at, kBufSize - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_eof = true;
      return 0;
    }
    return static_cast<size_t>(n);
  }
}

bool TextFileReader::Fill() {
  if (IsUtf16(m_encoding)) return FillUtf16();
  const size_t n = ReadRaw(0);
  if (n == 0) return false;
  m_pos = 0;
  m_len = n;
  return true;
}

bool TextFileReader::FillUtf16() {
  // At most three bytes (half a unit or a high surrogate) wait for the next
  // read, so m_buf always has room for it.
  for (;;) {
    if (m_eof && m_carry == 0) return false;
    const size_t have = m_carry + ReadRaw(m_carry);
    m_text.clear();
    const size_t used =
        Utf16ToUtf8(std::string_view(m_buf.get(), have), m_encoding == TextEncoding::Utf16Be, m_eof, m_text);
    m_carry = have - used;
    std::memmove(m_buf.get(), m_buf.get() + used, m_carry);
    if (!m_text.empty()) {
      m_data = m_text.data();
      m_pos = 0;
      m_len = m_text.size();
      return true;
    }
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
    const char* start = m_data + m_pos;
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

int OpenRegularFile(const std::string& path) {
  // O_NONBLOCK lets the open of a fifo return at once instead of waiting for
  // a writer; the file is refused just below, before anything is read.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error = kNotRegularFile;
  // A regular file reads the same either way; the flag is cleared all the
  // same so that a read never ends early with EAGAIN.
  if (!error && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace qs
