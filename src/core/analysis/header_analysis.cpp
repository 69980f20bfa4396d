// The header analysis of the project object: every plain file of the
// project's "Header Files/" folder is scanned for classes.
#include <algorithm>
#include <cerrno>

#include "core/analysis/class_parser.h"
#include "core/model/workspace.h"
#include "core/platform/dirlist.h"
#include "core/platform/progress.h"

namespace qs {

namespace {
// Status bar message while the headers are read.
constexpr const char* kReadingProjectFiles = "正在读取工程文件...";
}  // namespace

void CWorkSpaceObj::ParseHeaders(const std::string& folder, ProgressSink* progress,
                                 std::vector<UnreadableHeader>* unreadable) {
  const std::vector<std::string> files = ListPlainFiles(folder);
  const int count = static_cast<int>(std::min<size_t>(files.size(), 0x7fffffff));
  if (progress) progress->BeginProgress(kReadingProjectFiles, 0, std::max(count, 1));
  int done = 0;
  ArenaScope scope(*m_pClassArena);
  for (const std::string& path : files) {
    if (!analysis::ParseHeaderFile(m_listClasses, path) && unreadable) unreadable->push_back({path, errno});
    ++done;
    if (progress) progress->SetProgressPos(done);
  }
  if (progress) progress->EndProgress();
  ClassListChanged();
}

void CWorkSpaceObj::ParseHeaderFile(const std::string& path) {
  ArenaScope scope(*m_pClassArena);
  analysis::ParseHeaderFile(m_listClasses, path);
  ClassListChanged();
}

}  // namespace qs
