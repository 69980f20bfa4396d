// Registry of installed component libraries ("Component.dat" in the data
// folder): one entry per line, display name and catalogue file split at the
// last "#", ids counting from 1000.
#pragma once

#include <string>
#include <vector>

namespace qs {

struct CGenMenuObj {
  std::string m_strName;  // display name
  std::string m_strFile;  // catalogue file name in "Component/"
  int m_nID = 0;
};

class ComponentRegistry {
 public:
  // Reads dataFolder + "Component.dat"; a missing file gives no entries.
  void Load(const std::string& dataFolder);
  // Catalogue file of the first entry with that id, "" when none.
  std::string GetComponentFile(int id) const;

  std::vector<CGenMenuObj> m_entries;
};

}  // namespace qs
