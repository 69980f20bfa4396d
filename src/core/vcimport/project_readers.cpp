#include "core/vcimport/project_readers.h"

#include <string_view>
#include <utility>

#include "core/platform/cstr.h"
#include "core/platform/file_system.h"
#include "core/platform/textfile.h"
#include "core/vcimport/listed_paths.h"

namespace qs {

namespace {

// Build files are examined in lines of at most this many characters; the rest
// of a longer line is skipped.
constexpr size_t kLinePiece = 255;

// Lines of a build file, each cut to its first kLinePiece characters.
class BuildFileLines {
 public:
  // Only regular files are opened: a fifo named by a workspace must not block.
  bool Open(const std::string& path) { return IsRegularFile(path) && m_reader.Open(path); }

  bool Next(std::string& line) {
    if (!m_reader.ReadString(line)) return false;
    if (line.size() > kLinePiece) line.resize(kLinePiece);
    return true;
  }

 private:
  TextFileReader m_reader;
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether line starts with prefix, letters compared without case.
bool StartsNoCase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(line[i]) != LowerAscii(prefix[i])) return false;
  return true;
}

constexpr std::string_view kSource = "SOURCE=";

// The file path of a "SOURCE=" line: the text after "SOURCE=" without a
// leading ".\"; nothing else is removed.
std::string SourceName(std::string_view line) {
  std::string_view name = cs::MidView(line, static_cast<int>(kSource.size()));
  if (cs::StartsWith(name, ".\\")) name.remove_prefix(2);
  return std::string(name);
}

}  // namespace

void RvProjectBaseObj::Reset() {
  m_strPath.clear();
  m_listItems.clear();
}

std::string RvProjectBaseObj::GetItemPath(const RvProjectBaseObjItem& item) const {
  if (HasDrive(item.m_strName)) return item.m_strName;
  return KtExtFileSystem::FolderOf(m_strPath, true) + item.m_strFolder + item.m_strName;
}

RvProjectBaseObjItem* RvProjectBaseObj::AddItem(RvProjectBaseObjItem* parent, std::string name,
                                                const std::string& folder, int flags) {
  auto item = std::make_unique<RvProjectBaseObjItem>();
  item->m_strName = std::move(name);
  item->m_strFolder = folder;
  item->m_nFlags = parent ? flags : flags | kItemTopLevel;
  RvProjectBaseObjItem* raw = item.get();
  if (parent) parent->m_listChildren.push_back(raw);
  m_listItems.push_back(std::move(item));
  return raw;
}

bool RvProjectBaseObj::ReadDspFile(RvProjectBaseObjItem* parent, const std::string& path,
                                   const std::string& folder) {
  BuildFileLines in;
  if (!in.Open(path)) return false;
  std::string line;
  for (;;) {
    if (!in.Next(line) || StartsNoCase(line, "# End Project")) return false;
    if (StartsNoCase(line, "# Begin Project")) break;
  }

  // Open groups; the innermost one receives the items read.
  std::vector<RvProjectBaseObjItem*> groups;
  if (parent) groups.push_back(parent);
  auto current = [&groups] { return groups.empty() ? nullptr : groups.back(); };
  auto endGroup = [&groups] {
    if (!groups.empty()) groups.pop_back();
  };

  while (in.Next(line) && !StartsNoCase(line, "# End Project")) {
    if (StartsNoCase(line, "# End Group")) {
      endGroup();
    } else if (StartsNoCase(line, "# Begin Group")) {
      // # Begin Group "Name": from the 16th character, without the last one.
      std::string name = cs::Mid(line, 15);
      cs::LeftInPlace(name, static_cast<int>(name.size()) - 1);
      groups.push_back(AddItem(current(), std::move(name), folder, kItemGroup));
    } else if (StartsNoCase(line, "# Begin Source File")) {
      while (in.Next(line)) {
        // "# End Project" inside a block ends the project as well.
        if (StartsNoCase(line, "# End Project")) return true;
        if (StartsNoCase(line, "# End Source File")) break;
        if (StartsNoCase(line, "# End Group")) {
          endGroup();
          break;
        }
        if (StartsNoCase(line, kSource)) AddItem(current(), SourceName(line), folder, kItemSourceFile);
      }
    }
  }
  return true;
}

bool WorkspaceProjectPath(const std::string& line, std::string& path) {
  path.clear();
  const int backslash = cs::Find(line, '\\');
  const int dash = cs::ReverseFind(line, '-');
  if (backslash < 0 || dash < 0) return false;
  // The path ends before the blank that precedes " - ", or before the closing
  // quote of a quoted path.
  const int end = (dash >= 2 && line[static_cast<size_t>(dash - 2)] == '"') ? dash - 2 : dash - 1;
  // It starts after the first backslash, which drops the usual leading ".\".
  // A path that starts otherwise ("..\lib\Lib.dsp") is kept from its start,
  // after the "=" and an opening quote.
  int start = backslash + 1;
  const int equals = cs::ReverseFind(cs::LeftView(line, backslash), '=');
  if (equals >= 0) {
    int token = equals + 1;
    if (token < backslash && line[static_cast<size_t>(token)] == '"') ++token;
    if (cs::MidView(cs::LeftView(line, backslash), token) != ".") start = token;
  }
  path = cs::Mid(line, start, end - start);
  return true;
}

bool RvMsDswProjectObj::Open(const std::string& path) {
  Reset();
  BuildFileLines in;
  if (!in.Open(path)) return false;
  const std::string base = KtExtFileSystem::FolderOf(path, true);
  ListedPathResolver resolver;
  std::string line, name;
  while (in.Next(line)) {
    if (!StartsNoCase(line, "Project:") || !WorkspaceProjectPath(line, name)) continue;
    RvProjectBaseObjItem* project = AddItem(nullptr, name, {}, kItemGroup | kItemWorkspaceProject);
    std::string folder = ListedFolderOf(name);
    if (folder.empty()) folder = ".\\";
    // A project file that cannot be read leaves its entry without children.
    ReadDspFile(project, resolver.Resolve(base, {}, name), folder);
  }
  m_strPath = path;
  return true;
}

bool RvMsDspProjectObj::Open(const std::string& path) {
  Reset();
  if (!ReadDspFile(nullptr, path, {})) return false;
  m_strPath = path;
  return true;
}

bool RvMsMakProjectObj::Open(const std::string& path) {
  Reset();
  BuildFileLines in;
  if (!in.Open(path)) return false;
  std::string line;
  while (in.Next(line))
    if (StartsNoCase(line, kSource)) AddItem(nullptr, SourceName(line), {}, kItemSourceFile);
  m_strPath = path;
  return true;
}

}  // namespace qs
