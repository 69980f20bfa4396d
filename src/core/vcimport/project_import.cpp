/*
 * Picks a build-file reader by extension, reads the file, and walks the item tree it produced to
 * hand each source file to a caller-supplied rule. CProjectObj ties the steps together:
 * OpenBuildFile keeps the reader only on success and reports failures through the message
 * callback, and AddFilesToProject later walks the kept reader with a fresh ListedPathResolver per
 * walk.
 */
#include "core/vcimport/project_import.h"

#include <sys/stat.h>

#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/file_system.h"
#include "core/vcimport/listed_paths.h"

namespace qs {

std::unique_ptr<RvProjectBaseObj> CreateBuildFileReader(const std::string& path) {
  const std::string name = KtExtFileSystem::FileNameOf(path);
  const int dot = cs::ReverseFind(name, '.');
  // Only the text after the last dot counts, so "a.b.DSP" reads as "dsp"; a name without a dot or
  // ending in one gives no reader.
  const std::string ext = dot < 0 ? std::string() : cs::MakeLower(cs::Mid(name, dot + 1));
  if (ext == "dsw") return std::make_unique<RvMsDswProjectObj>();
  if (ext == "dsp") return std::make_unique<RvMsDspProjectObj>();
  if (ext == "mak") return std::make_unique<RvMsMakProjectObj>();
  return nullptr;
}

void AddListedFiles(const RvProjectBaseObj& project, const AddListedFileFn& addFile) {
  const std::string base = KtExtFileSystem::FolderOf(project.m_strPath, true);
  ListedPathResolver resolver;
  // Depth first in file order; an explicit stack keeps deeply nested groups
  // of a malformed file from exhausting the call stack.
  std::vector<const RvProjectBaseObjItem*> pending;
  for (const auto& top : project.m_listItems) {
    // Only top-level items start a walk; nested items are reached through their group, so none is
    // handed over twice.
    if (!(top->m_nFlags & kItemTopLevel)) continue;
    pending.push_back(top.get());
    while (!pending.empty()) {
      const RvProjectBaseObjItem* item = pending.back();
      pending.pop_back();
      if (item->m_nFlags & kItemSourceFile) {
        // With an empty rule the tree is still walked but nothing is resolved.
        if (addFile)
          addFile(resolver.Resolve(base, item->m_strFolder, item->m_strName),
                  ListedFileNameOf(item->m_strName));
        continue;
      }
      // Children are pushed in reverse so the first child is popped next, keeping file order.
      pending.insert(pending.end(), item->m_listChildren.rbegin(), item->m_listChildren.rend());
    }
  }
}

bool CProjectObj::OpenBuildFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    Message(kMsgProjectMissing, path);
    return false;
  }
  std::unique_ptr<RvProjectBaseObj> reader = CreateBuildFileReader(path);
  if (!reader) {
    Message(kMsgProjectUnknownType, path);
    return false;
  }
  if (!reader->Open(path)) {
    Message(kMsgProjectUnreadable, path);
    return false;
  }
  // An earlier project survives any failed step; it is replaced only here.
  m_pProject = std::move(reader);
  return true;
}

bool CProjectObj::AddFilesToProject(const AddListedFileFn& addFile) const {
  if (!m_pProject) return false;
  AddListedFiles(*m_pProject, addFile);
  return true;
}

void CProjectObj::Message(std::string_view text, const std::string& file) const {
  // Without a callback the message is dropped.
  if (m_message) m_message(std::string(text), file);
}

}  // namespace qs
