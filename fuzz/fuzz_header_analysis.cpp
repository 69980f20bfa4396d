// libFuzzer target: the input is written as the one file of a temporary
// "Header Files/" folder and the project's header analysis runs over it.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/model/workspace.h"

namespace {

// The folder is made once per process and removed at exit.
struct HeaderFolder {
  HeaderFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qs-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    root = pattern;
    folder = root + "/Header Files/";
    std::filesystem::create_directories(folder);
    file = folder + "Input.h";
  }
  ~HeaderFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root, folder, file;
};

void WriteAll(const std::string& path, const uint8_t* data, size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) abort();
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) abort();
    data += n;
    size -= static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeaderFolder headers;
  WriteAll(headers.file, data, size);
  qs::CWorkSpaceObj project;
  project.ParseHeaders(headers.folder);
  return 0;
}
