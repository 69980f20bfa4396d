#include "core/project/project_files.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/error_text.h"
#include "core/platform/file_system.h"
#include "core/platform/output_file.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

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

 private:
  int m_fd;
};

// Opens a regular file for reading; -1 with error set otherwise.
int OpenSource(const std::string& path, std::string& error) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) error = errno == EISDIR ? "is a folder" : ErrorText(errno);
  return fd;
}

// Reads src to its end into out through the buffer; errno tells a failure.
bool CopyContents(int src, OutputFile& out) {
  std::vector<char> buffer(kAddFileBufferSize);
  for (;;) {
    ssize_t n = ::read(src, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!out.Write(buffer.data(), static_cast<size_t>(n))) {
      errno = out.Error();
      return false;
    }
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

bool IsReadableFile(const std::string& path, std::string& error) {
  int fd = OpenSource(path, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

// Writes a new file through fill (which writes to the output file it gets
// and reports a failure by false, with errno set) and puts it in the place of
// destination, durably: these are the user's own files.
template <class Fill>
CopyResult ReplaceFile(const std::string& destination, Fill fill, std::string_view root = {}) {
  CopyResult result;
  OutputFile out;
  int err = 0;
  OutputOptions options = DurableOutput();
  options.root = root;
  if (out.Open(destination, options)) {
    if (!fill(out)) err = errno;
    if (!err && !out.Commit()) err = out.Error();
  } else {
    err = out.Error();
  }
  if (!err) {
    result.status = CopyStatus::Copied;
  } else if (out.Result() == OutputResult::ReadOnly) {
    result.status = CopyStatus::DestinationReadOnly;
    result.error = "the file is read-only";
  } else {
    result.error = err == EISDIR ? "a folder of that name is in the way" : OutputErrorText(err);
  }
  return result;
}

}  // namespace

CopyResult CopyFileReplacing(const std::string& source, const std::string& destination,
                             std::string_view root) {
  CopyResult result;
  FileHandle src(OpenSource(source, result.error));
  if (src.Get() < 0) {
    result.status = CopyStatus::SourceUnreadable;
    return result;
  }
  return ReplaceFile(
      destination, [&](OutputFile& out) { return CopyContents(src.Get(), out); }, root);
}

CopyResult WriteFileReplacing(const std::string& destination, std::string_view bytes) {
  return ReplaceFile(destination, [&](OutputFile& out) {
    if (out.Write(bytes)) return true;
    errno = out.Error();
    return false;
  });
}

}  // namespace qs
