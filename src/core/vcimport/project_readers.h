// Readers of Visual C++ build descriptions: workspaces (.dsw), projects (.dsp)
// and exported makefiles (.mak). Each turns its file into a tree of items,
// groups and source files in the order met in the file; the import
// (project_import.h) then hands every source file to the project.
//
// Lines are examined up to their first 255 characters; prefixes such as
// "# Begin Group" or "SOURCE=" are compared without regard to ASCII case.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qs {

// Item flag bits.
enum : int {
  kItemGroup = 1,             // a group (or a workspace's project entry)
  kItemSourceFile = 2,        // a source file
  kItemTopLevel = 4,          // the item has no parent item
  kItemWorkspaceProject = 8,  // project entry of a workspace
};

struct RvProjectBaseObjItem {
  // Group name, or the file path as written in the build file (a leading
  // ".\" removed).
  std::string m_strName;
  // Folder, relative to the folder of the file that was read, of the project
  // file that listed the item, ending in a separator; "" for items of a .dsp
  // or .mak opened directly.
  std::string m_strFolder;
  int m_nFlags = 0;
  // Groups and files inside this group; the reader's m_listItems owns them.
  std::vector<RvProjectBaseObjItem*> m_listChildren;
};

class RvProjectBaseObj {
 public:
  RvProjectBaseObj() = default;
  virtual ~RvProjectBaseObj() = default;
  RvProjectBaseObj(const RvProjectBaseObj&) = delete;
  RvProjectBaseObj& operator=(const RvProjectBaseObj&) = delete;

  // Forgets the path and every item.
  virtual void Reset();
  // Reads the build file at path (replacing what was read before). False
  // when the file cannot be read as this format.
  virtual bool Open(const std::string& path) = 0;

  // Full path of an item as the build file means it: a name with a drive
  // ("C:\...") as written, otherwise the folder of m_strPath + the item's
  // folder + its name. Separators of the listed parts stay as written; the
  // path on disk is formed by ListedPathResolver.
  std::string GetItemPath(const RvProjectBaseObjItem& item) const;

  // Path of the file that was read; set only after a successful read.
  std::string m_strPath;
  // Every item created by the read, groups and files, in file order.
  std::vector<std::unique_ptr<RvProjectBaseObjItem>> m_listItems;

 protected:
  // Creates an item below parent (none: a top-level item) and appends it to
  // m_listItems and to the parent's children.
  RvProjectBaseObjItem* AddItem(RvProjectBaseObjItem* parent, std::string name, const std::string& folder,
                                int flags);
  // Reads the groups and source files of the project file at path below
  // parent (may be none), giving each item the folder. False when the file
  // cannot be opened or has no "# Begin Project" line before its end.
  bool ReadDspFile(RvProjectBaseObjItem* parent, const std::string& path, const std::string& folder);
};

// Workspace: one item (flags 13) per "Project:" line, holding the groups and
// files of the project file it names.
class RvMsDswProjectObj : public RvProjectBaseObj {
 public:
  bool Open(const std::string& path) override;
};

// Project: the groups and source files between "# Begin Project" and
// "# End Project".
class RvMsDspProjectObj : public RvProjectBaseObj {
 public:
  bool Open(const std::string& path) override;
};

// Makefile: one top-level file item per "SOURCE=" line.
class RvMsMakProjectObj : public RvProjectBaseObj {
 public:
  bool Open(const std::string& path) override;
};

// The relative path of the project file named by a workspace "Project:" line,
// or false when the line has no "\" or no "-". Exposed for tests.
bool WorkspaceProjectPath(const std::string& line, std::string& path);

}  // namespace qs
