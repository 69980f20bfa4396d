// Feeds arbitrary bytes to the workspace, project and makefile readers (the
// same bytes under each extension), then walks the items as the import does.
// Every item must be reached exactly once from the top-level items, and every
// file item handed over exactly once.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/vcimport/project_import.h"

namespace {

// A folder of this run's own, removed at exit (the name is never freed, so
// it outlives every static destructor).
const std::string& Folder() {
  static const std::string* folder = [] {
    auto* made = new std::string("/tmp/qs-fuzz-vcimport-XXXXXX");
    if (!::mkdtemp(made->data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return made;
  }();
  return *folder;
}

// Number of items in the tree below and including item.
size_t CountReached(const qs::RvProjectBaseObjItem& item) {
  size_t n = 0;
  std::vector<const qs::RvProjectBaseObjItem*> pending{&item};
  while (!pending.empty()) {
    const qs::RvProjectBaseObjItem* next = pending.back();
    pending.pop_back();
    ++n;
    pending.insert(pending.end(), next->m_listChildren.begin(), next->m_listChildren.end());
  }
  return n;
}

void Check(const qs::RvProjectBaseObj& project) {
  size_t reached = 0, files = 0, handed = 0;
  for (const auto& item : project.m_listItems) {
    if (item->m_nFlags & qs::kItemSourceFile) ++files;
    if (item->m_nFlags & qs::kItemTopLevel) reached += CountReached(*item);
    (void)project.GetItemPath(*item);
  }
  if (reached != project.m_listItems.size()) std::abort();
  qs::AddListedFiles(project, [&](const std::string&, const std::string&) { ++handed; });
  if (handed != files) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // All three are written first, so a workspace naming .\f.dsp reads them.
  static const char* const kNames[] = {"f.dsw", "f.dsp", "f.mak"};
  for (const char* name : kNames)
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
  for (const char* name : kNames) {
    qs::CProjectObj importer;
    if (importer.OpenBuildFile(Folder() + "/" + name)) Check(*importer.GetProject());
  }
  return 0;
}
