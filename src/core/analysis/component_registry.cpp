#include "core/analysis/component_registry.h"

#include "core/platform/cstr.h"
#include "core/platform/textfile.h"

namespace qs {

void ComponentRegistry::Load(const std::string& dataFolder) {
  m_entries.clear();
  TextFileReader reader;
  if (!reader.Open(dataFolder + "Component.dat")) return;
  int nextId = 1000;
  std::string line;
  while (reader.ReadString(line)) {
    cs::Trim(line);
    if (line.empty()) continue;
    // Split at the last "#": a display name may itself hold a "#". A line
    // without one has an empty display name and is skipped like any line
    // missing either part; skipped lines use no id.
    int hash = cs::ReverseFind(line, '#');
    CGenMenuObj entry;
    entry.m_strName = cs::Left(line, hash);
    entry.m_strFile = cs::Mid(line, hash + 1);
    if (entry.m_strName.empty() || entry.m_strFile.empty()) continue;
    entry.m_nID = nextId++;
    m_entries.push_back(std::move(entry));
  }
}

std::string ComponentRegistry::GetComponentFile(int id) const {
  for (const auto& entry : m_entries)
    if (entry.m_nID == id) return entry.m_strFile;
  return "";
}

}  // namespace qs
