/*
 * Tries the QUILLSTACK_DATA variable, then share/quillstack two levels above the running program's
 * own path, then a build-time source folder or "./", adding a trailing "/" where missing.
 */
#include "core/platform/datafolder.h"

#include <cstdlib>
#include <filesystem>

namespace qs {

namespace {
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}
}  // namespace

std::string DataFolder() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("QUILLSTACK_DATA"); env && *env) return WithSlash(env);
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /usr/bin/prog this is /usr/share/quillstack.
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "quillstack";
    if (std::filesystem::is_directory(installed, ec)) return WithSlash(installed.string());
  }
#ifdef QS_SOURCE_RESOURCES
  return WithSlash(QS_SOURCE_RESOURCES);
#else
  return "./";
#endif
}

}  // namespace qs
